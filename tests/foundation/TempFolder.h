// A fresh temporary folder per test, removed with its files afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestro_fnd_XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable string.
        char* made = mkdtemp(pattern.data());
        m_path = made ? made : pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        // This form reports a failure in ec instead of throwing out of the destructor.
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Path() const { return m_path; }

    // Writes the bytes as they are (no line-end translation).
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        // Replaces an existing file; the folder must already exist.
        std::ofstream out(File(name), std::ios::binary);
        out << bytes;
        return File(name);
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};
