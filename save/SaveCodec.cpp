/*
 * Turns a save record into the file's bytes and back. encode writes the head and settings, then
 * the list headers, handing out ids for the items arrays as it goes, and then the arrays in that
 * same order. decodeInto first tries CanonicalSaveReader, which expects just this order, and
 * otherwise builds an object graph, checks its root and maps it to the record. decode and
 * decodeGeneric are wrappers that supply the record themselves. Generic loads on one thread share
 * one graph.
 */
#include "save/SaveCodec.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <vector>

#include "save/nrbf/NrbfReader.h"
#include "save/nrbf/NrbfWriter.h"
#include "save/CanonicalSaveReader.h"
#include "save/SaveLayout.h"
#include "save/SaveRecordMapper.h"

namespace {

constexpr int kListArrays = SaveLayout::kListArrays;

// Ids of the strings written so far, by text: a repeated decoy is written once and then
// referenced. Open addressing in one allocation; the table is small and short-lived.
class StringIds {
public:
    // At least twice the expected texts, rounded up to a power of two for the mask, so a free slot
    // remains to end each search: 5 give 16 slots, 0 gives 8.
    explicit StringIds(size_t expected) : slots_(std::bit_ceil(std::max<size_t>(expected * 2, 8))) {}

    // The id already given to `text`, or 0 after recording `id` for it.
    int32_t findOrAdd(std::string_view text, int32_t id) {
        size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(text) & mask;; i = (i + 1) & mask) {
            auto& s = slots_[i];
            // Id 0 marks a free slot, so a real id must not be 0.
            if (s.id == 0) {
                s = {text, id};
                return 0;
            }
            if (s.text == text) return s.id;
        }
    }

private:
    struct Slot {
        std::string_view text;
        int32_t id = 0;
    };
    std::vector<Slot> slots_;
};

}  // namespace

std::string SaveCodec::encode(const SavesValuesData& d) {
    const std::array<const SaveValue::IntLists*, 4> intArrays = {&d.indexTakeHintSmall, &d.indexSolvedWords,
                                                                 &d.indexTakeHint, &d.iTHS};
    // A size estimate for the writer; repeated texts are counted each time, so it may come out
    // high.
    size_t strings = 0, bytes = 0;
    for (const auto* a : intArrays)
        for (const auto& l : *a) bytes += static_cast<size_t>(SaveLayout::capacityFor(l.size())) * 4 + 10;
    for (const auto& l : d.falseName) {
        strings += l.size();
        for (const auto& s : l) bytes += s.size() + 10;
    }
    nrbf::NrbfWriter w(SaveLayout::head().size() + SaveLayout::listArrays().size() + 700 + bytes);

    w.raw(SaveLayout::head());
    w.int32(d.languageCount);
    w.int32(d.sizeTiles);
    w.boolean(d.sound);
    w.boolean(d.rate);
    w.int32(d.coins);
    w.arraySingleInt32(3, d.progress_ended_levels, SaveValue::kLanguages);
    w.raw(SaveLayout::listArrays());
    int32_t nextId = SaveLayout::kFirstItems;

    // The lists, in slot order; every list that never held an element shares one empty
    // items array of its kind.
    struct Items {
        int32_t id;
        // One of the two pointers is set, and which one tells the kind of array.
        const std::vector<int32_t>* ints;
        const std::vector<std::string>* strings;
    };
    std::vector<Items> items;
    items.reserve(SaveValue::kLanguages * kListArrays);
    int32_t emptyInts = 0, emptyStrings = 0;
    int32_t listId = SaveLayout::kFirstList, intListMeta = 0, stringListMeta = 0;
    for (int a = 0; a < kListArrays; ++a) {
        bool isString = a == 4;
        for (int slot = 0; slot < SaveValue::kLanguages; ++slot, ++listId) {
            int32_t& meta = isString ? stringListMeta : intListMeta;
            // The first list of a kind writes out its class; later ones name that list's id
            // instead.
            if (meta == 0) {
                meta = listId;
                w.raw(isString ? SaveLayout::stringListClass() : SaveLayout::intListClass());
            } else {
                w.classWithId(listId, meta);
            }
            size_t size = isString ? d.falseName[slot].size() : (*intArrays[a])[slot].size();
            int32_t itemsId;
            if (size == 0) {
                int32_t& shared = isString ? emptyStrings : emptyInts;
                // Sizes 2, 0, 3 and 0 from first id F give F, F+1, F+2 and F+1 again; the row
                // points at the first empty list, which stands for the rest.
                if (shared == 0) {
                    shared = nextId++;
                    items.push_back({shared, isString ? nullptr : &(*intArrays[a])[slot],
                                     isString ? &d.falseName[slot] : nullptr});
                }
                itemsId = shared;
            } else {
                itemsId = nextId++;
                items.push_back({itemsId, isString ? nullptr : &(*intArrays[a])[slot],
                                 isString ? &d.falseName[slot] : nullptr});
            }
            w.memberReference(itemsId);
            w.int32(static_cast<int32_t>(size));
            w.int32(0);  // _version: a change counter that means nothing to the game
        }
    }

    // One table serves all languages, so a text used in two of them is written once. Text ids
    // carry on after the last items id.
    StringIds seen(strings);
    for (const Items& it : items) {
        if (it.ints) {
            w.arraySingleInt32(it.id, *it.ints, SaveLayout::capacityFor(it.ints->size()));
            continue;
        }
        const auto& list = *it.strings;
        int32_t capacity = SaveLayout::capacityFor(list.size());
        w.arraySingleStringHeader(it.id, capacity);
        for (const std::string& s : list) {
            // nextId moves on only for a new text: a, b, a starting at 60 gives strings 60 and 61,
            // then a reference to 60.
            if (int32_t known = seen.findOrAdd(s, nextId)) {
                w.memberReference(known);
            } else {
                w.string(nextId++, s);
            }
        }
        // The header promised capacity entries, so the rest are written as nulls.
        w.nulls(capacity - static_cast<int32_t>(list.size()));
    }
    w.messageEnd();
    return w.take();
}

SaveCodec::Decoded SaveCodec::decode(std::string_view bytes) {
    Decoded out;
    // Emplaced first so that decodeInto fills it in place; dropped again below unless the status
    // is Record.
    out.record.emplace();
    Decoded status = decodeInto(bytes, *out.record);
    out.status = status.status;
    out.reason = std::move(status.reason);
    if (out.status != Decoded::Status::Record) out.record.reset();
    return out;
}

SaveCodec::Decoded SaveCodec::decodeInto(std::string_view bytes, SavesValuesData& into) {
    if (bytes.size() <= kMaxFileSize && CanonicalSaveReader::read(bytes, into)) {
        Decoded out;
        out.status = Decoded::Status::Record;
        return out;
    }
    return decodeGenericInto(bytes, into);
}

SaveCodec::Decoded SaveCodec::decodeGeneric(std::string_view bytes) {
    Decoded out;
    out.record.emplace();
    Decoded status = decodeGenericInto(bytes, *out.record);
    out.status = status.status;
    out.reason = std::move(status.reason);
    if (out.status != Decoded::Status::Record) out.record.reset();
    return out;
}

SaveCodec::Decoded SaveCodec::decodeGenericInto(std::string_view bytes, SavesValuesData& into) {
    Decoded out;
    if (bytes.size() > kMaxFileSize) {
        out.reason = "larger than " + std::to_string(kMaxFileSize) + " bytes";
        return out;
    }
    if (bytes.empty()) {
        out.reason = "empty file";
        return out;
    }
    // The graph's storage is kept per thread: loads are frequent and alike.
    thread_local nrbf::NrbfGraph graph_storage;
    // Its destructor runs at each return below and may empty the graph, so pointers and views into
    // the graph must not leave this function; the reason is a string of its own.
    struct Shrink {
        // A hostile file may have grown the storage far past any save's needs.
        ~Shrink() {
            if (g.values.capacity() > 4096 || g.elements.capacity() > 4096 || g.objects.capacity() > 4096 ||
                g.memberNames.capacity() > 4096)
                g = nrbf::NrbfGraph{};
        }
        nrbf::NrbfGraph& g;
    } shrink{graph_storage};
    nrbf::NrbfGraph& graph = graph_storage;
    // The status is still Damaged here, its default, and stays so if the mapper refuses the record
    // further down.
    if (!nrbf::NrbfReader::read(bytes, graph, &out.reason)) return out;
    const nrbf::Object* root = graph.root();
    const std::string_view* library = nullptr;
    // Only a class root has a class to look up; for another kind library stays null. The test
    // below also checks the kind before it calls classOf.
    if (root->kind == nrbf::Object::Kind::Class) library = graph.libraryName(graph.classOf(*root).libraryId);
    if (root->kind != nrbf::Object::Kind::Class || graph.classOf(*root).name != kRootClass || !library ||
        *library != kLibraryName) {
        out.status = Decoded::Status::ForeignRoot;
        out.reason = "its root object is not a " + std::string(kRootClass);
        return out;
    }
    if (SaveRecordMapper::map(graph, *root, into, &out.reason, budgetFor(bytes.size()))) out.status = Decoded::Status::Record;
    return out;
}
