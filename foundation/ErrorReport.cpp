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

Zelk_ErrorReport::Zelk_ErrorReport() : m_keyCount(0)
{
    memset(m_text, 0, sizeof m_text);
    memset(m_keys, 0, sizeof m_keys);
    memset(m_number, 0, sizeof m_number);
}

Zelk_ErrorReport::~Zelk_ErrorReport() = default;

const char* Zelk_ErrorReport::GetErrorText()
{
    size_t n = m_report.size();
    if (n > kTextSize - 1)
        n = kTextSize - 1;
    memcpy(m_text, m_report.data(), n);
    memset(m_text + n, 0, kTextSize - n);
    return m_text;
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
    char* end = m_number + sizeof m_number - 2;
    m_number[0] = '>';
    char* digits = std::to_chars(m_number + 1, end, number).ptr;
    digits[0] = '<';
    digits[1] = '\0';
    ReportError(function, message, static_cast<const char*>(m_number));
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
    if (m_keyCount >= kMaxKeys)
        return false;
    for (int i = 0; i < m_keyCount; ++i)
        if (m_keys[i] == key)
            return true;
    m_keys[m_keyCount++] = key;
    return false;
}
