/*
 * Copies a decoded graph into a save record, checking the kind, type and length of what it reads
 * on the way. Each call makes one Mapper, which finds the root's members by name, follows
 * references down to the lists and their items, and charges list sizes and text lengths to a
 * budget before it stores them. The first mismatch throws Damage, which is caught at the entry
 * point and turned into false and a reason. The record may be partly filled by then, so its
 * contents count only after true.
 */
#include "save/SaveRecordMapper.h"

#include <array>
#include <cstring>
#include <vector>

#include "save/SaveCodec.h"

using nrbf::PrimitiveType;

namespace {

// Not derived from std::exception: only a handler that names this type, or catches everything,
// stops it.
struct Damage {
    std::string reason;
};

// Does not return, so the code after a check may rely on what was checked, such as a member index
// that is not negative.
[[noreturn]] void damaged(std::string reason) { throw Damage{std::move(reason)}; }

// Serves one graph and one record: the graph is held by reference and must outlive the mapper, and
// the budget only goes down, so a second record would get just what the first one left.
class Mapper {
public:
    // One layout slot for each class of the graph, so layout() can index by classIndex.
    Mapper(const nrbf::NrbfGraph& g, SaveCodec::Budget budget) : g_(g), layouts_(g.classes.size()), budget_(budget) {}

    // Fills `d`, reusing the storage of its lists.
    void map(const nrbf::Object& root, SavesValuesData& d) {
        const nrbf::ClassInfo& info = g_.classOf(root);
        // Lookup by name makes the order of the members in the file irrelevant, and members not
        // asked for are ignored.
        auto member = [&](std::string_view name) -> const nrbf::Value& {
            int i = g_.memberIndex(info, name);
            if (i < 0) damaged("member " + std::string(name) + " is missing");
            return g_.member(root, static_cast<size_t>(i));
        };
        // Must come before the lists are read: a list with null items is skipped later, and its
        // slot would otherwise keep the elements of an earlier load.
        d.clearLists();
        const nrbf::Object& progress = object(member("progress_ended_levels"), "progress_ended_levels");
        if (progress.kind != nrbf::Object::Kind::PrimitiveArray || progress.elementType != PrimitiveType::Int32)
            damaged("progress_ended_levels is not an Int32 array");
        // An exact match, because the loop below indexes both the file's array and the record's up
        // to kLanguages.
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
        // Negative when the class has no such member; items() reports that as damage.
        int items = -1, size = -1;
    };

    // Looks the member names up at the first list of a class and answers from the slot afterwards.
    // The vector is never resized after construction, so the returned reference stays valid.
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
        // A stored value other than 0 or 1 is damage rather than true: bits of 2 fail here.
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
            // The kind is tested first, so layout() is asked only about class objects.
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
        // Checked before the cast to unsigned, where -1 would become 4294967295.
        if (n < 0) damaged(std::string(what) + " holds a list of negative size");
        *size = static_cast<uint32_t>(n);
        const nrbf::Value& v = g_.member(list, static_cast<size_t>(layout.items));
        if (v.kind == nrbf::Value::Kind::Null) {
            if (n != 0) damaged(std::string(what) + " holds a list without items");
            return nullptr;
        }
        const nrbf::Object& arr = object(v, what);
        // Any kind of array passes here; the callers check the kind they need, since integers and
        // texts are stored differently.
        if (arr.kind == nrbf::Object::Kind::Class || arr.kind == nrbf::Object::Kind::String)
            damaged(std::string(what) + " holds a list whose items are not an array");
        // Items may outnumber the size, because a list's capacity can exceed its count: a size of
        // 5 with 8 items passes, and only the first 5 are read.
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
            // Charged before the resize, so a size over the budget is refused before memory is
            // taken for it.
            spendElements(size);
            auto& dst = out[slot];
            dst.resize(size);
            // Copies the first `size` elements from the array's raw bytes, 12 bytes for 3
            // elements. The test avoids giving memcpy the pointer of an empty vector, which may be
            // null.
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
            spendElements(size);
            auto& dst = out[slot];
            dst.resize(size);
            for (uint32_t i = 0; i < size; ++i) {
                // The array's stored elements stand together from `first` on, each paired with its
                // index. Stored indexes 0 and 2 for a list of size 2 pass the count check above
                // but fail at i = 1, where 2 is found.
                const auto& [at, e] = g_.elements[arr->first + i];
                if (at != i) damaged("falseName holds a list with empty entries");
                const nrbf::Object& s = object(e, "falseName");
                if (s.kind != nrbf::Object::Kind::String) damaged("falseName holds something other than text");
                // Charged at each use, not once per string object: a hundred entries that refer to
                // one text of 50 bytes spend 5000.
                spendText(s.text.size());
                dst[i].assign(s.text);
            }
        }
    }

    // The total is shared by all the lists of the record. Comparing first keeps it from going
    // below zero: with 10 left, a list of 10 passes and leaves 0, and a list of 11 is damage.
    void spendElements(uint32_t n) {
        if (n > budget_.listElements) damaged("its lists hold more elements than a save can");
        budget_.listElements -= n;
    }
    void spendText(size_t n) {
        if (n > budget_.textBytes) damaged("its texts take more bytes than a save can");
        budget_.textBytes -= n;
    }

    const nrbf::NrbfGraph& g_;
    std::vector<ListLayout> layouts_;
    SaveCodec::Budget budget_;
};

}  // namespace

bool SaveRecordMapper::map(const nrbf::NrbfGraph& graph, const nrbf::Object& root, SavesValuesData& into,
                           std::string* reason, SaveCodec::Budget budget) {
    // Only Damage becomes false; another exception, such as a failed allocation, goes on to the
    // caller.
    try {
        Mapper(graph, budget).map(root, into);
        return true;
    } catch (const Damage& d) {
        if (reason) *reason = d.reason;
        return false;
    }
}
