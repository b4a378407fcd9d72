/*
 * Hashes the whole block, either as it stands or through a private copy in which host folder names
 * are first replaced by a common mark, so the shared block itself is never altered.
 */
#include "foundation/SimBlock.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

uint64_t Fnv1a(const uint8_t* p, size_t n)
{
    uint64_t h = 14695981039346656037ull;
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

} // namespace

uint64_t SimBlock::Digest() const
{
    return Fnv1a(bytes, kSize);
}

uint64_t SimBlock::Digest(std::span<const std::string_view> places) const
{
    std::vector<std::string_view> longestFirst;
    for (std::string_view p : places)
        if (p.size() > 1) // "@" itself, or nothing, would never end
            longestFirst.push_back(p);
    if (longestFirst.empty())
        return Digest();
    // With "/a" ahead of "/a/b", the text "/a/b/c" would become "@/b/c" and the longer place would
    // no longer match.
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [](std::string_view a, std::string_view b) { return a.size() > b.size(); });

    auto copy = std::make_unique<uint8_t[]>(kSize);
    std::memcpy(copy.get(), bytes, kSize);
    uint8_t* const begin = copy.get();
    uint8_t* const end = begin + kSize;
    for (std::string_view place : longestFirst) {
        const auto* first = reinterpret_cast<const uint8_t*>(place.data());
        for (uint8_t* at = begin; (at = std::search(at, end, first, first + place.size())) != end;) {
            // The text runs to its terminating zero (or the block's end).
            uint8_t* const textEnd = std::find(at + place.size(), end, uint8_t{0});
            *at = '@';
            // Copying forward is sound although the ranges overlap, as the destination starts
            // lower: with place "/tmp/x", "/tmp/x/log" becomes "@/log" and five zeros.
            uint8_t* const rest = std::copy(at + place.size(), textEnd, at + 1);
            std::fill(rest, textEnd, uint8_t{0});
            // Resumes behind the mark, so a further place in the moved-up text is still found.
            at += 1;
        }
    }
    return Fnv1a(begin, kSize);
}
