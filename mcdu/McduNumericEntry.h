// Integer, decimal, '/'-field and ident readers of the scratchpad, the range test,
// the entry-type converters and the rounding rules.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduNumericEntry {
public:
    explicit McduNumericEntry(CMcduBasePage& page);

    // Numeric, slash-field and ident entries.
    bool ReadUnsignedInteger(const char* text, int& out);
    bool ReadIntegerText(const char* text, int& out);
    bool ParseIntegerEntry(McduScratchpadEntry& entry);
    bool ReadSignedInteger(const char* text, int& out);
    bool ReadDecimal(const char* text, double& out);
    static bool IsDecimalText(const char* text);
    static bool IsAllDigits(const char* text);
    static bool HasMinus(const char* text);
    static bool StartsWithSlash(const char* text);
    static bool HasSlash(const char* text);
    static bool IsSlashPair(const char* text);
    static bool IsRoutePairText(const char* text);
    static bool GetSlashField(const char* text, char* dst, int size, int n);
    static bool GetSlashDecimal(const char* text, double& out, int n);
    static bool GetSlashInteger(const char* text, int& out, int n);
    static bool SplitAtSlash(char* dst, int size, const char* text, bool before);
    static int SplitSlashEntry(const char* text, char* a, int aSize, char* b, int bSize);
    bool CheckRange(double min, double value, double max);
    bool ReadKnotsEntry(McduScratchpadEntry& entry);
    bool ConvertDecimalEntry(McduScratchpadEntry& entry);
    bool ConvertFlightLevelEntry(McduScratchpadEntry& entry);
    bool ConvertRoutePairEntry(McduScratchpadEntry& entry);
    bool ConvertWaypointEntry(McduScratchpadEntry& entry);
    bool ConvertFuelLoadEntry(McduScratchpadEntry& entry);
    bool ConvertWeightEntry(McduScratchpadEntry& entry);
    // The airport table index of an ident, negative when the table has none.
    int GetAirport(const char* ident);
    bool ReadVappEntry(const char* text, int& knots);
    // Rounding rules.
    static int RoundDownTo50(double v);
    static int RoundToStep(double v, double step);

private:
    CMcduBasePage& m_page;
};
