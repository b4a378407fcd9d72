/*
 * Keeps an object's latest failure as text, its parts joined by newlines, until the caller fetches
 * it. The text and the remembered keys live in a State that Made creates on first need; GetReport
 * is const and hands out a shared empty string instead of making one. ReportOnce relies on
 * AlreadyReported, which also stores the key it is asked about.
 */
#include "foundation/ErrorReport.h"

#include <charconv>
#include <cstring>

namespace {

// Each part of a report is limited so that one runaway text cannot swamp the
// report; a part of exactly the limit is kept whole.
void AppendPart(std::string& out, const char* part)
{
    if (!part)
        return;
    // Looking one character past the limit tells a full part from a longer one: 1024 characters
    // stay whole, while 1025 or more are cut to 1023.
    size_t n = strnlen(part, Zelk_ErrorReport::kPartLimit + 1);
    if (n > Zelk_ErrorReport::kPartLimit)
        n = Zelk_ErrorReport::kPartLimit - 1;
    out.append(part, n);
}

} // namespace

bool KeyMemory::Remember(int32_t key)
{
    // Held keys are searched before the room is checked, so a full memory still recognises them; a
    // new key is then not stored and gives false.
    for (const int32_t k : m_keys)
        if (k == key)
            return true;
    if (IsFull())
        return false;
    if (m_keys.empty())
        m_keys.reserve(m_limit);
    m_keys.push_back(key);
    return false;
}

Zelk_ErrorReport::Zelk_ErrorReport() = default;

Zelk_ErrorReport::~Zelk_ErrorReport() = default;

// The copy gets its own State with the remembered keys, so ReportOnce on it starts with the same
// keys already seen.
Zelk_ErrorReport::Zelk_ErrorReport(const Zelk_ErrorReport& other)
    : m_state(other.m_state ? std::make_unique<State>(*other.m_state) : nullptr)
{}

Zelk_ErrorReport& Zelk_ErrorReport::operator=(const Zelk_ErrorReport& other)
{
    if (&other == this)
        return *this;
    if (!other.m_state)
        m_state.reset();
    else if (m_state)
        *m_state = *other.m_state;
    else
        m_state = std::make_unique<State>(*other.m_state);
    return *this;
}

Zelk_ErrorReport::State& Zelk_ErrorReport::Made()
{
    if (!m_state)
        m_state = std::make_unique<State>();
    return *m_state;
}

const std::string& Zelk_ErrorReport::GetReport() const
{
    static const std::string kNone;
    return m_state ? m_state->Report : kNone;
}

const char* Zelk_ErrorReport::GetErrorText()
{
    State& s = Made();
    size_t n = s.Report.size();
    if (n > kTextSize - 1)
        n = kTextSize - 1;
    s.Text.reserve(kTextSize);
    s.Text.assign(s.Report.data(), n);
    // The next call rewrites this same buffer, so a caller that needs the older text must copy it.
    return s.Text.c_str();
}

void Zelk_ErrorReport::ReportError(const char* function, const char* message)
{
    State& s = Made();
    std::string& r = s.Building;
    r.clear();
    AppendPart(r, function);
    r += '\n';
    AppendPart(r, message);
    s.Report.swap(r);
}

void Zelk_ErrorReport::ReportError(const char* function, const char* message, const char* detail)
{
    // The parts may point into the last report: it is left alone until the swap.
    State& s = Made();
    std::string& r = s.Building;
    r.clear();
    AppendPart(r, function);
    r += '\n';
    AppendPart(r, message);
    r += '\n';
    AppendPart(r, detail);
    s.Report.swap(r);
}

void Zelk_ErrorReport::ReportError(const char* function, const char* message, int number)
{
    // ">%d<" without the formatter: the buffer holds the widest int with room.
    char text[16];
    // Two bytes are held back for '<' and the terminator; the 13 left after '>' take the 11
    // characters of -2147483648.
    char* end = text + sizeof text - 2;
    text[0] = '>';
    char* digits = std::to_chars(text + 1, end, number).ptr;
    digits[0] = '<';
    digits[1] = '\0';
    ReportError(function, message, static_cast<const char*>(text));
}

void Zelk_ErrorReport::ReportOnce(const char* function, const char* message, int key)
{
    if (!AlreadyReported(key))
        ReportError(function, message);
}

void Zelk_ErrorReport::ReportOnce(const char* function, const char* message, const char* detail, int key)
{
    if (!AlreadyReported(key))
        ReportError(function, message, detail);
}

void Zelk_ErrorReport::SetErrorText(const char* text)
{
    Made().Report = text ? text : "";
}

void Zelk_ErrorReport::SetErrorText(const std::string& text)
{
    Made().Report = text;
}

void Zelk_ErrorReport::SetErrorText(const Zelk_ErrorReport& other)
{
    // Two reports never made are both empty already.
    if (&other != this && (m_state || other.m_state))
        Made().Report = other.GetReport();
}

bool Zelk_ErrorReport::AlreadyReported(int32_t key)
{
    KeyMemory& keys = Made().Keys;
    // IsFull is asked first because Remember would still find a held key and keep it silent after
    // the fiftieth was stored.
    return !keys.IsFull() && keys.Remember(key);
}
