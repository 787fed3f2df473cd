#pragma once

// A fresh, empty folder for one test, made the configuration folder
// (XDG_CONFIG_HOME) while the object lives, so that nothing the test does
// reaches the real home folder. The destructor restores the variable and
// removes the folder with everything in it, whatever the test left locked
// down. Also the small file helpers the settings tests share.

#include <optional>
#include <string>

class ScratchConfigHome {
public:
    ScratchConfigHome();
    ~ScratchConfigHome();
    ScratchConfigHome(const ScratchConfigHome&) = delete;
    ScratchConfigHome& operator=(const ScratchConfigHome&) = delete;

    const std::string& Folder() const { return folder; }
    // The full path of a file of that name in the folder.
    std::string File(const std::string& name) const { return folder + '/' + name; }

private:
    std::string folder;
    std::optional<std::string> previous; // XDG_CONFIG_HOME before us
};

// The whole file; nullopt when it cannot be read.
std::optional<std::string> ReadBytes(const std::string& path);
// Replaces the file by exactly these bytes.
void WriteBytes(const std::string& path, const std::string& bytes);
