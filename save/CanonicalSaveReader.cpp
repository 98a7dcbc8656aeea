/*
 * Walks a save's bytes with a cursor whose failure flag is sticky, and gives up at the first
 * difference from what SaveCodec::encode writes. The fixed head and the settings come first, then
 * a header for each list, then the items arrays. A header holds only the id and size of its items,
 * so the first loop notes them in a table and the second fills the lists from it. Ids are
 * predicted with counters that run as the writer's do, so a change to the order in encode must be
 * made here too.
 */
#include "save/CanonicalSaveReader.h"

#include <array>
#include <cstring>
#include <vector>

#include "save/SaveCodec.h"
#include "save/SaveLayout.h"
#include "save/nrbf/NrbfTypes.h"
#include "save/nrbf/Utf8.h"

namespace {

using nrbf::PrimitiveType;
using nrbf::RecordType;

// Once a read fails, ok_ stays false and later reads give 0, null or an empty text without moving
// on, so callers can chain several reads and test once. The pointers and texts it returns point
// into the input and live only as long as it does.
class Pass {
public:
    explicit Pass(std::string_view in) : in_(in) {}

    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == in_.size(); }
    size_t remaining() const { return in_.size() - pos_; }

    bool fixed(std::string_view expected) {
        if (!ok_ || in_.size() - pos_ < expected.size() ||
            std::memcmp(in_.data() + pos_, expected.data(), expected.size()) != 0)
            return ok_ = false;
        pos_ += expected.size();
        return true;
    }
    uint8_t u8() {
        if (!ok_ || pos_ >= in_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<uint8_t>(in_[pos_++]);
    }
    int32_t i32() {
        if (!ok_ || in_.size() - pos_ < 4) {
            ok_ = false;
            return 0;
        }
        int32_t v;
        std::memcpy(&v, in_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    void expect(RecordType t) {
        if (u8() != static_cast<uint8_t>(t)) ok_ = false;
    }
    void expect(int32_t v) {
        if (i32() != v) ok_ = false;
    }
    bool boolean() {
        uint8_t b = u8();
        if (b > 1) ok_ = false;
        return b == 1;
    }
    // `n` little-endian Int32 values.
    const char* ints(size_t n) {
        // Divides the bytes left rather than multiplying n, which could overflow: 10 bytes left
        // allow n up to 2.
        if (!ok_ || (in_.size() - pos_) / 4 < n) {
            ok_ = false;
            return nullptr;
        }
        const char* p = in_.data() + pos_;
        pos_ += n * 4;
        return p;
    }
    // A length-prefixed UTF-8 text.
    std::string_view text() {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b = u8();
            // Each byte holds seven bits, lowest first, with its top bit set when more follow:
            // 0xAC 0x02 gives 44 + (2 << 7) = 300. A fifth byte may only be 0 to 7, which keeps
            // the length below 2^31.
            if (!ok_ || shift > 28 || (shift == 28 && (b & 0xf8))) {
                ok_ = false;
                return {};
            }
            len |= static_cast<uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (in_.size() - pos_ < len) {
            ok_ = false;
            return {};
        }
        std::string_view s = in_.substr(pos_, len);
        pos_ += len;
        if (!nrbf::Utf8::valid(s)) ok_ = false;
        return s;
    }
    void fail() { ok_ = false; }

private:
    std::string_view in_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

std::optional<SavesValuesData> CanonicalSaveReader::read(std::string_view bytes) {
    SavesValuesData d;
    if (!read(bytes, d)) return std::nullopt;
    return d;
}

bool CanonicalSaveReader::read(std::string_view bytes, SavesValuesData& d) {
    Pass p(bytes);
    // Tested before clearLists, so a file with another head leaves d as it was.
    if (!p.fixed(SaveLayout::head())) return false;
    d.clearLists();
    d.languageCount = p.i32();
    d.sizeTiles = p.i32();
    d.sound = p.boolean();
    d.rate = p.boolean();
    d.coins = p.i32();
    p.expect(RecordType::ArraySinglePrimitive);
    p.expect(3);
    p.expect(SaveValue::kLanguages);
    if (p.u8() != static_cast<uint8_t>(PrimitiveType::Int32)) p.fail();
    if (const char* v = p.ints(SaveValue::kLanguages)) std::memcpy(d.progress_ended_levels.data(), v, 7 * 4);
    if (!p.fixed(SaveLayout::listArrays())) return false;

    // The lists, and the ids their items must carry in the writer's order.
    std::array<SaveValue::IntLists*, 4> intArrays = {&d.indexTakeHintSmall, &d.indexSolvedWords, &d.indexTakeHint,
                                                     &d.iTHS};
    struct Items {
        int32_t id;
        uint32_t size;
        void* list;  // std::vector<int32_t> or std::vector<std::string>
        bool strings;
    };
    // Five arrays of seven lists need 35 rows at most, as a list adds one row or shares one.
    std::array<Items, 35> items;
    size_t itemCount = 0;
    int32_t nextId = SaveLayout::kFirstItems, emptyInts = 0, emptyStrings = 0;
    int32_t listId = SaveLayout::kFirstList;
    for (int a = 0; a < SaveLayout::kListArrays && p.ok(); ++a) {
        bool strings = a == 4;
        for (int slot = 0; slot < SaveValue::kLanguages; ++slot, ++listId) {
            if (slot == 0 && (a == 0 || a == 4)) {
                p.fixed(strings ? SaveLayout::stringListClass() : SaveLayout::intListClass());
            } else {
                p.expect(RecordType::ClassWithId);
                p.expect(listId);
                // Later lists name the first list of their kind, whose record describes the class.
                // Four int arrays of seven lists come before the strings, hence 28.
                p.expect(strings ? SaveLayout::kFirstList + 28 : SaveLayout::kFirstList);
            }
            p.expect(RecordType::MemberReference);
            int32_t itemsId = p.i32();
            int32_t size = p.i32();
            p.expect(0);  // _version
            if (!p.ok() || size < 0) return false;
            void* list = strings ? static_cast<void*>(&d.falseName[slot]) : static_cast<void*>(&(*intArrays[a])[slot]);
            if (size == 0) {
                int32_t& shared = strings ? emptyStrings : emptyInts;
                // The first empty list of a kind takes the next id and a row; later ones must name
                // that same id. With F as the first id, int lists of sizes 2, 0, 3, 0 carry F,
                // F+1, F+2, F+1.
                if (shared == 0) {
                    shared = nextId++;
                    items[itemCount++] = {shared, 0, list, strings};
                }
                if (itemsId != shared) return false;
            } else {
                if (itemsId != nextId) return false;
                items[itemCount++] = {nextId++, static_cast<uint32_t>(size), list, strings};
            }
        }
    }
    if (!p.ok()) return false;

    SaveCodec::Budget budget = SaveCodec::budgetFor(bytes.size());
    size_t elements = 0;
    for (size_t k = 0; k < itemCount; ++k) elements += items[k].size;
    // The sizes come straight from the file, so their sum is held to the budget before a list is
    // resized.
    if (elements > budget.listElements) return false;

    // Past the items every id is a text's, handed out in order.
    const int32_t firstText = nextId;
    thread_local std::vector<std::string_view> texts;
    texts.clear();
    for (size_t k = 0; k < itemCount && p.ok(); ++k) {
        const Items& it = items[k];
        int32_t capacity = SaveLayout::capacityFor(it.size);
        if (!it.strings) {
            p.expect(RecordType::ArraySinglePrimitive);
            p.expect(it.id);
            p.expect(capacity);
            if (p.u8() != static_cast<uint8_t>(PrimitiveType::Int32)) p.fail();
            // The whole capacity is read to step over the unused slots, but only the first it.size
            // values are kept.
            const char* v = p.ints(static_cast<size_t>(capacity));
            if (!v) return false;
            auto& list = *static_cast<std::vector<int32_t>*>(it.list);
            list.resize(it.size);
            if (it.size) std::memcpy(list.data(), v, it.size * 4);
            continue;
        }
        p.expect(RecordType::ArraySingleString);
        p.expect(it.id);
        p.expect(capacity);
        // Tested before the resize: with 100 bytes left, 20 texts at most can follow.
        if (it.size > p.remaining() / 5) return false;  // each text takes five bytes at least
        auto& list = *static_cast<std::vector<std::string>*>(it.list);
        list.resize(it.size);
        for (uint32_t i = 0; i < it.size; ++i) {
            if (!p.ok()) return false;
            uint8_t record = p.u8();
            std::string_view text;
            if (record == static_cast<uint8_t>(RecordType::BinaryObjectString)) {
                p.expect(nextId++);
                // One entry per id, in id order, which is what lets a reference be turned into an
                // index below.
                texts.push_back(p.text());
                text = texts.back();
            } else if (record == static_cast<uint8_t>(RecordType::MemberReference)) {
                // A text written before, by the ids handed out to texts so far.
                int32_t ref = p.i32();
                // With firstText 50 and three texts read, ids 50 to 52 are valid and 51 is
                // texts[1].
                if (ref < firstText || ref >= nextId) return false;
                text = texts[static_cast<size_t>(ref - firstText)];
            } else {
                return false;
            }
            if (text.size() > budget.textBytes) return false;
            budget.textBytes -= text.size();
            list[i].assign(text);
        }
        // Unused slots are written as nulls, in a record chosen by their number: 5 texts in an
        // array of 8 leave 3, so one ObjectNullMultiple256 with count 3.
        uint32_t pad = static_cast<uint32_t>(capacity) - it.size;
        if (pad == 1) {
            p.expect(RecordType::ObjectNull);
        } else if (pad > 1 && pad < 256) {
            p.expect(RecordType::ObjectNullMultiple256);
            if (p.u8() != pad) p.fail();
        } else if (pad >= 256) {
            p.expect(RecordType::ObjectNullMultiple);
            p.expect(static_cast<int32_t>(pad));
        }
    }
    p.expect(RecordType::MessageEnd);
    // Bytes after the end record also make the file a layout for the generic reader.
    return p.ok() && p.atEnd();
}
