// Opening and line reading shared by the text-file classes.
#pragma once

#include <cstdio>
#include <string>

// The name as it is opened here: Windows separators accepted, "..\" taken from
// the program's folder, "C:\Temp" mapped to the temporary folder, and a name
// that does not exist as given looked up case-insensitively in its folder.
std::string ResolveFileName(const char* name);

// fopen ("r", "r+", "w", "a", with or without "b") of the resolved name,
// taking only a regular file and never waiting in the open: a FIFO would hold
// it (its open waits for a writer, or a reader), and a folder or a device is
// no data file. Null with the reason in why ("Not a file (a pipe or a
// device): not read", "A folder, not a file: not opened", the system's
// error text).
FILE* OpenRegularFile(const char* name, const char* mode, std::string& why);

// OpenRegularFile without the reason.
FILE* OpenTextFile(const char* name, const char* mode);

// Reads the next line into buffer (size bytes): at most size - 1 characters,
// the line feed kept when it fits. A CR LF pair reads as one line feed and a
// CR just before the end of the file is dropped, so CR LF files read like LF
// files. False when nothing was read (end of file or read error).
bool ReadTextLine(FILE* file, char* buffer, int size);

// True when the file exists, is not empty and its last byte is not a line
// feed: an append must then start a new line first.
bool FileNeedsLineEnd(const char* resolvedName);

// Why a data file the program depends on cannot serve: "" when it is a
// regular, readable file that is not empty; otherwise the reason ("missing:
// No such file or directory", "empty", "not a file", "unreadable: ...").
std::string DataFileProblem(const std::string& name);

// The whole of a regular file, read without exceptions (a stream reading a
// folder throws): false, with why naming the file, for a folder, anything
// that is not a file, or a read that fails.
bool ReadWholeFile(const std::string& path, std::string& content, std::string& why);
