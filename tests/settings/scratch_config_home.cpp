/*
 * Gives each test its own configuration folder. The constructor makes a uniquely named folder
 * under the system temporary folder and points XDG_CONFIG_HOME at it, keeping any earlier value.
 * The destructor puts the variable back and deletes the whole folder tree. ReadBytes and
 * WriteBytes move whole files in binary mode, so no line endings are translated.
 */
#include "scratch_config_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

ScratchConfigHome::ScratchConfigHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "nubex-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so it is handed a writable, NUL-terminated
    // copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    folder = name.data();
    // Only a variable that was set is remembered; when it was unset, previous stays empty and the
    // destructor unsets it again.
    if (const char* old = std::getenv("XDG_CONFIG_HOME"))
        previous = old;
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
}

ScratchConfigHome::~ScratchConfigHome()
{
    if (previous)
        setenv("XDG_CONFIG_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Tests may have taken write or search rights away; give them back first.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    // Errors are ignored throughout, so the removal below is still tried on a tree that is partly
    // gone or unreadable.
    for (auto entry = fs::recursive_directory_iterator(folder, ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored)) {
        fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder, ignored);
}

std::optional<std::string> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}
