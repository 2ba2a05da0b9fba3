#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// Helpers of the reader's linear-time passes over a mesh's vertices.

// A hash of size bytes, going on from hash: four bytes at a time (the
// reader hashes floats), any left one by one.
inline std::uint64_t hashedBytes(const void* bytes, std::size_t size,
                                 std::uint64_t hash = 0xcbf29ce484222325ULL)
{
    const auto* byte = static_cast<const unsigned char*>(bytes);
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, byte + i, sizeof word);
        hash = (hash ^ word) * 0x9e3779b97f4a7c15ULL;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i)
        hash = (hash ^ byte[i]) * 0x100000001b3ULL;
    return hash;
}

// For each of count items, the number of its kind, kinds numbered in the
// order their first items come; kinds is set to how many there are. Items
// of one kind have one hash, and same(a, b) says whether a and b are of one
// kind. An open-addressed table of the firsts, at most half full; an item
// not found within maxProbes slots of its hash is a kind of its own, kept
// out of the table, so that many kinds of one hash (which a file can be
// made of) cannot make the work grow with their square.
constexpr std::size_t maxProbes = 256;

template <typename Hash, typename Same>
std::vector<std::uint32_t> kindsOf(std::uint32_t count, Hash hash, Same same, std::uint32_t& kinds)
{
    std::size_t slots = 16;
    while (slots < 2 * std::size_t(count))
        slots *= 2;
    constexpr std::uint32_t empty = ~0u;
    std::vector<std::uint32_t> table(slots, empty); // a kind's first item, or empty
    std::vector<std::uint32_t> kind(count);
    kinds = 0;
    for (std::uint32_t item = 0; item < count; ++item) {
        std::size_t slot = hash(item) & (slots - 1);
        std::size_t probes = 0;
        while (table[slot] != empty && !same(table[slot], item) && ++probes < maxProbes)
            slot = (slot + 1) & (slots - 1);
        if (probes == maxProbes) {
            kind[item] = kinds++;
        } else if (table[slot] == empty) {
            table[slot] = item;
            kind[item] = kinds++;
        } else {
            kind[item] = kind[table[slot]];
        }
    }
    return kind;
}

// Items listed by a key each, those of one key together, in their order:
// the items of key k are items[first[k]] to items[first[k + 1] - 1].
struct ItemsByKey {
    std::vector<std::uint32_t> first; // one more than the keys
    std::vector<std::uint32_t> items;

    ItemsByKey(const std::vector<std::uint32_t>& keyOf, std::size_t keys)
        : first(keys + 1, 0), items(keyOf.size())
    {
        for (const std::uint32_t key : keyOf)
            ++first[key + 1];
        for (std::size_t k = 1; k < first.size(); ++k)
            first[k] += first[k - 1];
        std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (std::uint32_t item = 0; item < keyOf.size(); ++item)
            items[next[keyOf[item]]++] = item;
    }
};
