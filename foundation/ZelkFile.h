// Lets the user choose a file with the open or save chooser and opens it as a
// text file read line by line. The chooser runs inside the constructor; the
// object then stands for one chosen, open file.
#pragma once

#include <cstdint>
#include <cstdio>

struct OPENFILENAME;

// The chooser's texts, in this order: file-type description, title, default
// extension.
struct FileDialogTexts {
    const char* description;
    const char* title;
    const char* extension;
};

class ZelkFile {
public:
    enum Mode { ReadExisting = 0, ReadWriteExisting = 1, CreateForWriting = 2 };

    ZelkFile(int mode, void* ownerWindow, const char* startingFolder, const FileDialogTexts* texts);
    virtual ~ZelkFile();

    ZelkFile(const ZelkFile&) = delete;
    ZelkFile& operator=(const ZelkFile&) = delete;

    bool IsValid() const { return m_valid != 0; }
    bool IsCancelled() const { return m_cancelled != 0; }
    // 0: the chosen path; 1: its folder.
    const char* GetName(int which) const;
    // Reads the next line (with its line feed, without a CR) into the line buffer.
    bool ReadLine();
    const char* GetLine() const { return m_line; }
    void CloseFile();
    // The filter as built, for tests (zero-separated, double-zero ended).
    const char* GetFilter() const { return m_filter; }

protected:
    virtual void FillDialogParameters(OPENFILENAME* ofn);

private:
    void BuildFilter();
    void ResetState();
    bool RunDialog();
    bool OpenChosenFile();

    char m_line[5000];
    uint8_t m_cancelled;
    int32_t m_mode;
    uint8_t m_fileChosen;
    const char* m_lastFolder;
    char m_chosenPath[1284];
    char m_folderText[1284];
    void* m_owner;
    char m_startingFolder[260];
    uint8_t m_open;
    uint8_t m_closed;
    FILE* m_textFile;
    uint8_t m_valid;
    FileDialogTexts m_texts;
    uint8_t m_customTexts;
    // 40 + 1 + 8 + 1 + 10 + 4 + 1 bytes at most: the longest description and
    // extension with both closing zeros.
    char m_filter[66];
    char m_fileBuffer[500];
    char m_titleBuffer[99];
};
