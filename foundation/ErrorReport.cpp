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
    size_t n = strnlen(part, Zelk_ErrorReport::kPartLimit + 1);
    if (n > Zelk_ErrorReport::kPartLimit)
        n = Zelk_ErrorReport::kPartLimit - 1;
    out.append(part, n);
}

} // namespace

bool KeyMemory::Remember(int32_t key)
{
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

const char* Zelk_ErrorReport::GetErrorText()
{
    size_t n = m_report.size();
    if (n > kTextSize - 1)
        n = kTextSize - 1;
    m_text.reserve(kTextSize);
    m_text.assign(m_report.data(), n);
    return m_text.c_str();
}

void Zelk_ErrorReport::ReportError(const char* function, const char* message)
{
    std::string& r = m_building;
    r.clear();
    AppendPart(r, function);
    r += '\n';
    AppendPart(r, message);
    m_report.swap(r);
}

void Zelk_ErrorReport::ReportError(const char* function, const char* message, const char* detail)
{
    // The parts may point into the last report: it is left alone until the swap.
    std::string& r = m_building;
    r.clear();
    AppendPart(r, function);
    r += '\n';
    AppendPart(r, message);
    r += '\n';
    AppendPart(r, detail);
    m_report.swap(r);
}

void Zelk_ErrorReport::ReportError(const char* function, const char* message, int number)
{
    // ">%d<" without the formatter: the buffer holds the widest int with room.
    char text[16];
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
    m_report = text ? text : "";
}

void Zelk_ErrorReport::SetErrorText(const std::string& text)
{
    m_report = text;
}

void Zelk_ErrorReport::SetErrorText(const Zelk_ErrorReport& other)
{
    if (&other != this)
        m_report = other.m_report;
}

bool Zelk_ErrorReport::AlreadyReported(int32_t key)
{
    return !m_keys.IsFull() && m_keys.Remember(key);
}
