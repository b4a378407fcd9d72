// Version idents and the configuration-control report.
//
// Every class registers the idents of its files once per run, when its first
// object is built. While the start-up keeps the report open, each registered
// ident becomes one row of "Zelk-P-0025.txt"; outside that time registering
// writes nothing.
#pragma once

#include <initializer_list>

// Opens (replacing) and heads the report. False when the file cannot be created.
bool ConfigControl(const char* path);
// Writes the ident's row while the report is open; nothing otherwise.
void ReportVersionIdent(const char* ident);
// Closes the report; later idents are not written.
void CloseConfigReport();
// Group markers around a class's idents; they write nothing.
void BeginConfigSection(const char* title);
void EndConfigSection();
// True while the report is open.
bool IsConfigReportOpen();

// Reports a group of idents, in order, inside a section of the report when
// `title` is not null. Every call writes (while the report is open).
void RegisterIdentGroup(const char* title, std::initializer_list<const char*> idents);
// The registration pattern of a class: when `registered` is false, report the
// idents (with the optional section title) and set it.
void RegisterVersionIdents(bool& registered, const char* title, std::initializer_list<const char*> idents);
