// Text functions: the one library through which the system copies, formats,
// cleans, compares and splits its fixed-size character arrays and prints
// positions and times. Every function that takes a size gets the whole size of
// the destination array, terminator included, and never writes past it.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#if defined(__GNUC__)
#define KESTRO_PRINTF(fmt, first) __attribute__((format(printf, fmt, first)))
#else
#define KESTRO_PRINTF(fmt, first)
#endif

// ---- Bounded copy and print ----------------------------------------------

// Copies at most size - 1 characters, zero-fills the rest of the array and
// always terminates it. Null arguments or a negative size: null, nothing written.
char* CopyText(char* destination, const char* source, int size);

// A text for a message, at most `most` characters: a longer one keeps its
// beginning and its end with "..." between them, so that a long folder name
// cannot push the reason that follows it out of a message's buffer.
std::string ShortenedForMessage(const std::string& text, std::size_t most);

// printf into a buffer of size bytes: the buffer is zeroed first and the text
// cut to size - 1 characters. Result: the length, or -1 when it did not fit.
int FormatText(char* buffer, int size, const char* format, ...) KESTRO_PRINTF(3, 4);
int FormatTextList(char* buffer, int size, const char* format, va_list args) KESTRO_PRINTF(3, 0);

// printf of at most count characters, terminator at buffer[count]; the buffer
// must hold count + 1 bytes and is not cleared first.
int FormatTextV(char* buffer, int count, const char* format, ...) KESTRO_PRINTF(3, 4);

// Copies at most count characters (zero-filled up to count) and terminates at
// destination[count] when the source is that long; needs count + 1 bytes.
char* CopyTextCount(char* destination, const char* source, int count);

// Up to 20 characters, no terminator.
void CopyChars20(char* destination, const char* source);

// One number printed into a text that is printed again only when the
// number (its bits) or the format changes: a screen item shown step after
// step with the same value costs no print. The format must be a literal (it
// is told apart by its address) and the text fit 24 characters.
class KeptNumberText {
public:
    // The text and FormatText's result, as FormatText(text, 25, format, value) gives them.
    const char* Format(const char* format, double value);
    const char* Format(const char* format, int value);
    int Length() const { return m_length; }

private:
    const char* m_format = nullptr;
    bool m_double = false;
    uint64_t m_bits = 0;
    int m_length = 0;
    char m_text[25] = {};
};

// ---- Cutting and cleaning in place ---------------------------------------

char* CutAtNewline(char* text);
char* CutAtChar(char* text, char character);
// Ends the text at its last path separator ('\' or '/'), leaving the folder.
char* CutAtLastBackslash(char* text);
char* CutTrailingTab(char* text);
char* TrimTrailingSpaces(char* text);
char* SkipSpaces(char* text);
const char* SkipSpaces(const char* text);
char* RemoveSpaces(char* text);
char* RemoveChar(char* text, char character);
char* RemoveBlanksOutsideQuotes(char* text, int count);
char* TabsToSpaces(char* text);
char* CollapseRepeats(char* text, char character);
char* CollapseTabs(char* text);
char* ReplaceChar(char* text, char from, char to);
char* ReplaceWithUnderscore(char* text, char character);
void UnderscoreToCamelCase(char* destination, const char* source);
void RemoveFirst(const char* source, char* destination, const char* pattern);
void ReplaceAll(char* text, char* result, const char* pattern, const char* replacement);

// ---- Tests, lengths and keys ----------------------------------------------

bool IsEmptyText(const char* text);
bool IsZeroLength(const char* text);
bool IsBlankLine(char* text);
bool CompareIgnoringSpaces(const char* a, const char* b);
bool ContainsAnyOf(const char* text, const char* set);
int TextKey(const char* text);
int DigitValue(char character);
int HexTextToInt(const char* text);
int BoundedLength(const char* text);
// Number of characters; 0 for a null text.
int TextLength(const char* text);
int MaxTextLength();

// ---- Number, position and time formats -------------------------------------
// kind: 0 latitude (N/S), 1 longitude (E/W).

char* FormatLatLong(char* buffer, double degrees, int kind); // 10 bytes
char* FormatLatLongDegreeSign(char* buffer, int size, double degrees, int kind);
char* FormatLatLongDegrees(char* buffer, double degrees, int kind);                // 10 bytes
char* FormatLatLongHemisphereFirst(char* buffer, double degrees, bool isLatitude); // 10 bytes
char* FormatDegreesDms(char* buffer, double degrees, int kind);                    // 11 bytes
char* FormatDegreesDmsFromRadians(char* buffer, double radians, int kind);         // 11 bytes
char* FormatArcSecondsDms(char* buffer, double arcSeconds, int kind);              // 11 bytes
char* FormatArcSecondsDmsLonLat(char* buffer, double arcSeconds, int kind);        // 11 bytes
char* FormatSignedDms(char* buffer, double arcSeconds);                            // 11 bytes
char* FormatSexagesimal(char* buffer, double value);                               // 40 bytes
char* FormatSexagesimalMinutes(char* buffer, double value);                        // 32 bytes
// "hh:mm" in UTC, "xx:xx" when the time cannot be converted; 6 bytes.
char* FormatUtcTime(char* buffer, const int32_t* seconds);
char* FormatUtcTime(char* buffer, const time_t* seconds);
const char* FormatFixed(double value, int decimals);
char FormatTrueFalse(bool flag);

// Sizes of the buffers the formats above fill (the longest text they write, plus one).
constexpr int kLatLongSize = 10;
constexpr int kDmsSize = 11;
constexpr int kSexagesimalSize = 40;
constexpr int kSexagesimalMinutesSize = 32;
constexpr int kUtcTimeSize = 6;

// ---- Tokens and fields (cut the caller's text in place) -------------------

int Tokenise(char* text, const char* delimiters, char** tokens, int largestCount);
int TokeniseAll(char* text, const char* delimiters, char** tokens);
int SplitFields(char* text, const char* delimiter, char** fields, int largestCount);
int SplitAllFields(char* text, const char* delimiter, char** fields);

// ---- Files and folders ------------------------------------------------------

// The running program's folder, without a trailing separator.
char* GetExeFolder(char* buffer, int size);

// ---- Version idents ---------------------------------------------------------

void RegisterTextFunctionIdents();
