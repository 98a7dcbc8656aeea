#include "save/SaveCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <vector>

#include "save/nrbf/NrbfReader.h"
#include "save/nrbf/NrbfWriter.h"
#include "save/CanonicalSaveReader.h"
#include "save/SaveLayout.h"

using nrbf::PrimitiveType;

namespace {

constexpr int kListArrays = SaveLayout::kListArrays;

// Ids of the strings written so far, by text: a repeated decoy is written once and then
// referenced. Open addressing in one allocation; the table is small and short-lived.
class StringIds {
public:
    explicit StringIds(size_t expected) : slots_(std::bit_ceil(std::max<size_t>(expected * 2, 8))) {}

    // The id already given to `text`, or 0 after recording `id` for it.
    int32_t findOrAdd(std::string_view text, int32_t id) {
        size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(text) & mask;; i = (i + 1) & mask) {
            auto& s = slots_[i];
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
            if (int32_t known = seen.findOrAdd(s, nextId)) {
                w.memberReference(known);
            } else {
                w.string(nextId++, s);
            }
        }
        w.nulls(capacity - static_cast<int32_t>(list.size()));
    }
    w.messageEnd();
    return w.take();
}

namespace {

struct Damage {
    std::string reason;
};

[[noreturn]] void damaged(std::string reason) { throw Damage{std::move(reason)}; }

// Reads the record's members out of a decoded graph. It follows a fixed shape (record,
// arrays, lists, items, strings), one step at a time, so a cycle in the graph cannot
// make it loop: anything in the wrong place is damage.
class RecordMapper {
public:
    explicit RecordMapper(const nrbf::NrbfGraph& g) : g_(g), layouts_(g.classes.size()) {}

    // Fills `d`, reusing the storage of its lists.
    void map(const nrbf::Object& root, SavesValuesData& d) {
        const nrbf::ClassInfo& info = g_.classOf(root);
        auto member = [&](std::string_view name) -> const nrbf::Value& {
            int i = g_.memberIndex(info, name);
            if (i < 0) damaged("member " + std::string(name) + " is missing");
            return g_.member(root, static_cast<size_t>(i));
        };
        d.clearLists();
        const nrbf::Object& progress = object(member("progress_ended_levels"), "progress_ended_levels");
        if (progress.kind != nrbf::Object::Kind::PrimitiveArray || progress.elementType != PrimitiveType::Int32)
            damaged("progress_ended_levels is not an Int32 array");
        if (progress.length != SaveValue::kLanguages) damaged("progress_ended_levels does not hold 7 entries");
        for (uint32_t i = 0; i < SaveValue::kLanguages; ++i) d.progress_ended_levels[i] = nrbf::NrbfGraph::int32At(progress, i);
        intLists(member("indexTakeHintSmall"), "indexTakeHintSmall", d.indexTakeHintSmall);
        intLists(member("indexSolvedWords"), "indexSolvedWords", d.indexSolvedWords);
        intLists(member("indexTakeHint"), "indexTakeHint", d.indexTakeHint);
        intLists(member("iTHS"), "iTHS", d.iTHS);
        stringLists(member("falseName"), d.falseName);
        d.languageCount = int32(member("languageCount"), "languageCount");
        d.sizeTiles = int32(member("sizeTiles"), "sizeTiles");
        d.sound = boolean(member("sound"), "sound");
        d.rate = boolean(member("rate"), "rate");
        d.coins = int32(member("coins"), "coins");
    }

private:
    // What the mapper learns of a class once, for the 35 lists that share it.
    struct ListLayout {
        bool known = false;
        std::string_view name;
        int items = -1, size = -1;
    };

    const ListLayout& layout(const nrbf::Object& list) {
        ListLayout& l = layouts_[list.classIndex];
        if (!l.known) {
            const nrbf::ClassInfo& info = g_.classOf(list);
            l = {true, info.name, g_.memberIndex(info, "_items"), g_.memberIndex(info, "_size")};
        }
        return l;
    }

    static int32_t int32(const nrbf::Value& v, std::string_view what) {
        if (!v.isInt32()) damaged(std::string(what) + " is not an Int32");
        return v.int32();
    }

    static bool boolean(const nrbf::Value& v, std::string_view what) {
        if (v.kind != nrbf::Value::Kind::Primitive || v.type != PrimitiveType::Boolean || v.bits > 1)
            damaged(std::string(what) + " is not a boolean");
        return v.bits == 1;
    }

    const nrbf::Object& object(const nrbf::Value& v, std::string_view what) const {
        // The reader has checked that every reference leads to an object.
        if (v.kind != nrbf::Value::Kind::Reference) damaged(std::string(what) + " is not an object");
        return *g_.find(v.ref);
    }

    // The seven lists of one member, each checked to be of `listClass`.
    std::array<const nrbf::Object*, SaveValue::kLanguages> lists(const nrbf::Value& v, std::string_view what,
                                                                 std::string_view listClass) {
        const nrbf::Object& array = object(v, what);
        if (array.kind != nrbf::Object::Kind::RecordArray) damaged(std::string(what) + " is not an array of lists");
        if (array.length != SaveValue::kLanguages) damaged(std::string(what) + " does not hold 7 lists");
        std::array<const nrbf::Object*, SaveValue::kLanguages> out{};
        for (uint32_t slot = 0; slot < SaveValue::kLanguages; ++slot) {
            const nrbf::Value* e = g_.elementAt(array, slot);
            if (!e) damaged(std::string(what) + " has an empty slot");
            const nrbf::Object& list = object(*e, what);
            if (list.kind != nrbf::Object::Kind::Class || layout(list).name != listClass)
                damaged(std::string(what) + " holds something other than a list");
            out[slot] = &list;
        }
        return out;
    }

    // The list's items array (or nothing for an empty list without one) and its size.
    const nrbf::Object* items(const nrbf::Object& list, std::string_view what, uint32_t* size) {
        const ListLayout& layout = this->layout(list);
        if (layout.items < 0 || layout.size < 0) damaged(std::string(what) + " holds a list without items or size");
        int32_t n = int32(g_.member(list, static_cast<size_t>(layout.size)), "a list's _size");
        if (n < 0) damaged(std::string(what) + " holds a list of negative size");
        *size = static_cast<uint32_t>(n);
        const nrbf::Value& v = g_.member(list, static_cast<size_t>(layout.items));
        if (v.kind == nrbf::Value::Kind::Null) {
            if (n != 0) damaged(std::string(what) + " holds a list without items");
            return nullptr;
        }
        const nrbf::Object& arr = object(v, what);
        if (arr.kind == nrbf::Object::Kind::Class || arr.kind == nrbf::Object::Kind::String)
            damaged(std::string(what) + " holds a list whose items are not an array");
        if (arr.length < *size) damaged(std::string(what) + " holds a list longer than its items");
        return &arr;
    }

    void intLists(const nrbf::Value& v, std::string_view what, SaveValue::IntLists& out) {
        auto ls = lists(v, what, SaveCodec::kIntListClass);
        for (int slot = 0; slot < SaveValue::kLanguages; ++slot) {
            uint32_t size;
            const nrbf::Object* arr = items(*ls[slot], what, &size);
            if (!arr) continue;
            if (arr->kind != nrbf::Object::Kind::PrimitiveArray || arr->elementType != PrimitiveType::Int32)
                damaged(std::string(what) + " holds a list whose items are not Int32");
            auto& dst = out[slot];
            dst.resize(size);
            if (size) std::memcpy(dst.data(), arr->text.data(), size * sizeof(int32_t));  // both little-endian
        }
    }

    void stringLists(const nrbf::Value& v, SaveValue::StringLists& out) {
        auto ls = lists(v, "falseName", SaveCodec::kStringListClass);
        for (int slot = 0; slot < SaveValue::kLanguages; ++slot) {
            uint32_t size;
            const nrbf::Object* arr = items(*ls[slot], "falseName", &size);
            if (!arr) continue;
            if (arr->kind != nrbf::Object::Kind::RecordArray)
                damaged("falseName holds a list whose items are not strings");
            // Empty slots are not stored, so a list of `size` texts needs `size` stored
            // elements: this bounds the output by the file's own length.
            if (arr->count < size) damaged("falseName holds a list with empty entries");
            auto& dst = out[slot];
            dst.resize(size);
            for (uint32_t i = 0; i < size; ++i) {
                const auto& [at, e] = g_.elements[arr->first + i];
                if (at != i) damaged("falseName holds a list with empty entries");
                const nrbf::Object& s = object(e, "falseName");
                if (s.kind != nrbf::Object::Kind::String) damaged("falseName holds something other than text");
                dst[i].assign(s.text);
            }
        }
    }

    const nrbf::NrbfGraph& g_;
    std::vector<ListLayout> layouts_;
};

}  // namespace

SaveCodec::Decoded SaveCodec::decode(std::string_view bytes) {
    Decoded out;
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
    if (!nrbf::NrbfReader::read(bytes, graph, &out.reason)) return out;
    const nrbf::Object* root = graph.root();
    const std::string_view* library = nullptr;
    if (root->kind == nrbf::Object::Kind::Class) library = graph.libraryName(graph.classOf(*root).libraryId);
    if (root->kind != nrbf::Object::Kind::Class || graph.classOf(*root).name != kRootClass || !library ||
        *library != kLibraryName) {
        out.status = Decoded::Status::ForeignRoot;
        return out;
    }
    try {
        RecordMapper(graph).map(*root, into);
        out.status = Decoded::Status::Record;
    } catch (const Damage& d) {
        out.reason = d.reason;
    }
    return out;
}
