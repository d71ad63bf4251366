/*
 * Implements the two JSON containers: an object that keeps its members in insertion order and an
 * array that keeps a list of handles. Object lookups go through Find, which scans while the hash
 * index is empty and probes it otherwise; writes go through Put or the bulk AdoptNamed, which keep
 * member list and index in step. Both containers own one share per child and give it back through
 * TokenAccess, which deletes a child at its last share and so works down through nested trees.
 */
#include "foundation/json/JCollection.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "foundation/json/JsonWriter.h"

namespace Vantor::Data::Json {

namespace {
// Small objects are searched by a scan; larger ones keep a hash index.
constexpr std::size_t kIndexFrom = 8;

// Member names are short; eight bytes at a time with a multiply-xor mix is plenty.
std::size_t HashName(std::string_view s) {
    // The length goes into the seed because the tail is padded with zero bytes: without it, a name
    // and the same name followed by a zero byte could hash alike. memcpy reads the words because a
    // name may start at any address.
    const char* p = s.data();
    std::size_t n = s.size();
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
        p += 8;
        n -= 8;
    }
    uint64_t w = 0;
    std::memcpy(&w, p, n);
    h = (h ^ w) * 0x94D049BB133111EBull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
}

JRef<JToken> OrNull(JRef<JToken> value) {
    if (!value) return MakeJ<JNull>();
    return value;
}
} // namespace

namespace detail {
namespace {
template <class T>
void Delete(JToken* t) noexcept {
    // The qualified call runs T's destructor without virtual dispatch, and operator delete is told
    // the size of T. Both are right only if t really is a T.
    T* p = static_cast<T*>(t);
    p->T::~T();
    JToken::operator delete(p, sizeof(T));
}

} // namespace

inline void TokenAccess::DestroyNow(JToken* t) noexcept {
    // type_, and kind_ for numbers, must name the exact class: a subclass under the same tag would
    // have only its base part destroyed. Values outside the cases reach the virtual delete at the
    // end.
    switch (t->type_) {
    case JType::Number:
        switch (static_cast<JNumberKind>(t->kind_)) {
        case JNumberKind::Int: Delete<JInt>(t); return;
        case JNumberKind::Long: Delete<JLong>(t); return;
        case JNumberKind::Float: Delete<JFloat>(t); return;
        case JNumberKind::Double: Delete<JDouble>(t); return;
        }
        break;
    case JType::String: Delete<JString>(t); return;
    case JType::Bool: Delete<JBool>(t); return;
    case JType::Object: Delete<JObject>(t); return;
    case JType::Array: Delete<JArray>(t); return;
    case JType::Null: Delete<JNull>(t); return;
    case JType::None: Delete<JNone>(t); return;
    }
    delete t;
}

void TokenAccess::Destroy(const JToken* token) noexcept { DestroyNow(const_cast<JToken*>(token)); }

// A container's share of one child: the common last share is deleted right here.
inline void TokenAccess::DropChild(JToken* t) noexcept {
    if (!t) return;
    // A count of 1 means this container holds the only share, so nobody else can raise it and the
    // atomic decrement is skipped. Otherwise fetch_sub decides: it returns the value before the
    // subtraction, so 1 marks the last holder.
    if (t->refs_.load(std::memory_order_acquire) == 1 || t->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DestroyNow(t);
}
} // namespace detail

// ---- JCollection -------------------------------------------------------------------------------
JRef<JToken> JCollection::Get(std::string_view path) const {
    // A dot always separates, so a member whose own name has a dot is reached through operator[]
    // instead. For "items.0" the first round finds the member items and the second asks that array
    // for "0", which it parses as an index; a bad index throws there. An empty path looks up the
    // empty name.
    JRef<JToken> current = Self<JToken>();
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string_view segment =
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        auto* coll = dynamic_cast<JCollection*>(current.get());
        // A scalar or a JNone has no members, so each remaining segment gives another JNone and
        // the result is named after the last: "a.b.c" without an a yields a JNone named c.
        if (!coll) current = MakeJ<JNone>(segment);
        else current = (*coll)[segment];
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return current;
}

// ---- JObject -----------------------------------------------------------------------------------
JObject::~JObject() {
    // release() empties each handle before DropChild takes the share, so the vector's own
    // destructor finds nothing left to drop. The prefetch loads the token two places ahead.
    Member* members = members_.data();
    const std::size_t n = members_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 2 < n) __builtin_prefetch(members[i + 2].value.get());
        detail::TokenAccess::DropChild(members[i].value.release());
    }
}

int JObject::Find(std::string_view name) const {
    if (index_.empty()) {
        for (std::size_t i = 0; i < members_.size(); ++i)
            if (members_[i].key.View() == name) return static_cast<int>(i);
        return -1;
    }
    // The index size is a power of two, so the mask does the work of a modulo. Slots hold position
    // plus one, leaving 0 to mean free; the probe ends because the index is at most half full.
    const std::size_t mask = index_.size() - 1;
    for (std::size_t h = HashName(name) & mask;; h = (h + 1) & mask) {
        const uint32_t slot = index_[h];
        if (slot == 0) return -1;
        if (members_[slot - 1].key.View() == name) return static_cast<int>(slot - 1);
    }
}

void JObject::Reserve(std::size_t n) {
    members_.reserve(n);
    // Only an empty object gets its index in advance; one with members grows it in Put. AdoptNamed
    // relies on this to choose between its scan and its index loop.
    if (n > kIndexFrom && members_.empty()) RebuildIndex(n);
}

void JObject::RebuildIndex(std::size_t expected) {
    index_.clear();
    if (members_.size() <= kIndexFrom && expected <= kIndexFrom) return;
    // Four slots per member, rounded up to a power of two: 9 members need 36 slots and get 64. Put
    // rebuilds once more than half would be used, so 64 slots last for 32 members and the 33rd
    // leads to 256.
    std::size_t cap = 16;
    while (cap < std::max(members_.size(), expected) * 4) cap <<= 1;
    index_.assign(cap, 0);
    const std::size_t mask = cap - 1;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        std::size_t h = HashName(members_[i].key.View()) & mask;
        while (index_[h] != 0) h = (h + 1) & mask;
        index_[h] = static_cast<uint32_t>(i + 1);
    }
}

JRef<JToken> JObject::operator[](std::string_view name) const {
    const int i = Find(name);
    if (i < 0) return MakeJ<JNone>(name);
    return members_[i].value;
}
// An object is not addressed by position, so 7 means the member named "7".
JRef<JToken> JObject::operator[](int index) const { return (*this)[std::string_view(FormatNumber(index))]; }

void JObject::Put(std::string_view name, JRef<JToken> value) {
    value = OrNull(std::move(value));
    // The token carries the name too, because Write, Copy and Merge read it there and not from the
    // member key.
    value->SetName(name);
    if (!index_.empty()) {
        // One hash serves both the lookup and the insert.
        if ((members_.size() + 1) * 2 > index_.size()) {
            RebuildIndex(members_.size() + 1);
        }
        const std::size_t mask = index_.size() - 1;
        std::size_t h = HashName(name) & mask;
        for (;; h = (h + 1) & mask) {
            const uint32_t slot = index_[h];
            if (slot == 0) break;
            if (members_[slot - 1].key.View() == name) {
                // A repeated name keeps its place and key and only the value changes, so setting a
                // again in {a, b} still writes a first.
                members_[slot - 1].value = std::move(value);
                return;
            }
        }
        members_.push_back(Member{JTokenName(name), std::move(value)});
        // Stored after push_back, so the size already is the new position plus one, and a
        // push_back that throws leaves no slot pointing past the end.
        index_[h] = static_cast<uint32_t>(members_.size());
        return;
    }
    const int i = Find(name);
    if (i >= 0) {
        members_[i].value = std::move(value);
        return;
    }
    members_.push_back(Member{JTokenName(name), std::move(value)});
    if (members_.size() > kIndexFrom) RebuildIndex();
}

void JObject::AdoptNamed(JToken* const* tokens, std::size_t n) {
    // k counts the shares already taken over. It moves on in the same expression that adopts a
    // token, so on an exception the handle releases that one and the catch block the rest, with
    // none released twice.
    std::size_t k = 0;
    try {
        if (!members_.empty()) {
            for (; k < n;) {
                JRef<JToken> value = JRef<JToken>::Adopt(tokens[k++]);
                const std::string_view name = value->Name();
                Put(name, std::move(value));
            }
            return;
        }
        Reserve(n);
        auto add = [&](JRef<JToken>&& value) {
            members_.push_back(Member{JTokenName(), std::move(value)});
            members_.back().key.CopyFrom(detail::TokenAccess::NameOf(*members_.back().value));
        };
        if (index_.empty()) {
            // Small objects, the common case: a scan finds repeated names.
            for (; k < n;) {
                JRef<JToken> value = JRef<JToken>::Adopt(tokens[k++]);
                const JTokenName& name = detail::TokenAccess::NameOf(*value);
                std::size_t i = 0;
                while (i < members_.size() && !(members_[i].key == name)) ++i;
                if (i < members_.size()) members_[i].value = std::move(value);
                else add(std::move(value));
            }
            return;
        }
        // The index was made for n members: one hash per member finds a repeat or the free slot.
        const std::size_t mask = index_.size() - 1;
        // At most n members are added to an index sized for n, so it cannot fill up here and mask
        // stays valid throughout.
        for (; k < n;) {
            JRef<JToken> value = JRef<JToken>::Adopt(tokens[k++]);
            const std::string_view name = value->Name();
            std::size_t h = HashName(name) & mask;
            uint32_t slot;
            while ((slot = index_[h]) != 0 && members_[slot - 1].key.View() != name) h = (h + 1) & mask;
            if (slot != 0) {
                members_[slot - 1].value = std::move(value);
                continue;
            }
            add(std::move(value));
            index_[h] = static_cast<uint32_t>(members_.size());
        }
    } catch (...) {
        // The shares not taken over yet go too.
        for (; k < n; ++k) tokens[k]->Release();
        throw;
    }
}

void JObject::Set(std::string_view name, JRef<JToken> value) { Put(name, std::move(value)); }
void JObject::Set(int index, JRef<JToken> value) { Put(FormatNumber(index), std::move(value)); }

void JObject::Remove(std::string_view name) {
    const int i = Find(name);
    if (i < 0) return;
    members_.erase(members_.begin() + i);
    // Erasing moves the later members down one place, so their stored positions are stale and the
    // index is made anew.
    RebuildIndex();
}

void JObject::Clear() {
    members_.clear();
    index_.clear();
}

std::vector<std::string> JObject::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(members_.size());
    for (const auto& m : members_) keys.emplace_back(m.key.View());
    return keys;
}

std::vector<JRef<JToken>> JObject::Tokens() const {
    std::vector<JRef<JToken>> out;
    out.reserve(members_.size());
    for (const auto& m : members_) out.push_back(m.value);
    return out;
}

JObject& JObject::Merge(const JObject& other) {
    if (&other == this) return *this;
    for (const auto& m : other.members_) {
        const JRef<JToken>& incoming = m.value;
        const std::string_view name = incoming->Name();
        const int i = Find(name);
        if (i >= 0) {
            JToken* mine = members_[i].value.get();
            // Containers of the same kind merge in place, so other handles to mine see the result;
            // anything else is replaced by a copy, a null included. {"a":{"x":1},"b":2} merged
            // with {"a":{"y":3},"b":null} gives {"a":{"x":1,"y":3},"b":null}.
            if (mine->IsObject() && incoming->IsObject()) {
                static_cast<JObject*>(mine)->Merge(static_cast<const JObject&>(*incoming));
                continue;
            }
            if (mine->IsArray() && incoming->IsArray()) {
                static_cast<JArray*>(mine)->Merge(static_cast<const JArray&>(*incoming));
                continue;
            }
        }
        Put(name, incoming->Copy());
    }
    return *this;
}

JRef<JObject> JObject::Copy() const {
    auto copy = MakeJ<JObject>();
    copy->members_.reserve(members_.size());
    for (const auto& m : members_) copy->Put(m.value->Name(), m.value->Copy());
    return copy;
}

void JObject::Write(JsonWriter& writer) const {
    writer.WriteObjectStart();
    for (const auto& m : members_) {
        writer.WritePropertyName(m.value->Name());
        m.value->Write(writer);
    }
    writer.WriteObjectEnd();
}

JRef<JObject> JObject::Parse(std::string_view text) {
    auto t = JToken::Parse(text);
    // Text whose root is something else gives an empty handle, whereas exceptions from
    // JToken::Parse pass through.
    if (t && t->IsObject()) return StaticCast<JObject>(t);
    return nullptr;
}
JRef<JObject> JObject::OptParse(std::string_view text) { return OptParse(text, MakeJ<JObject>()); }
JRef<JObject> JObject::OptParse(std::string_view text, JRef<JObject> def) {
    try {
        auto o = Parse(text);
        return o ? o : def;
    } catch (const std::exception&) {
        return def;
    }
}

// ---- JArray ------------------------------------------------------------------------------------
JArray::~JArray() {
    // The items live apart from the list: each is fetched a little before it is released.
    JRef<JToken>* items = list_.data();
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 2 < n) __builtin_prefetch(items[i + 2].get());
        detail::TokenAccess::DropChild(items[i].release());
    }
}

void JArray::Adopt(JToken* const* tokens, std::size_t n) {
    try {
        // Reserving is the step that can throw. Once it succeeds the loop below does not
        // reallocate, so either each share moves into the list or each is released here.
        list_.reserve(list_.size() + n);
    } catch (...) {
        for (std::size_t k = 0; k < n; ++k) tokens[k]->Release();
        throw;
    }
    for (std::size_t k = 0; k < n; ++k) list_.push_back(JRef<JToken>::Adopt(tokens[k]));
}

namespace {
[[noreturn]] void OutOfRange(int index, const JArray& a) {
    throw JIndexOutOfRangeException("Index " + FormatNumber(index) + " out of array range! (count=" +
                                    FormatNumber(a.Count()) + ",name=\"" + std::string(a.Name()) + "\")");
}
} // namespace

JRef<JToken> JArray::operator[](int index) const {
    if (index < 0 || index >= Count()) OutOfRange(index, *this);
    return list_[index];
}
void JArray::Set(int index, JRef<JToken> value) {
    if (index < 0 || index >= Count()) OutOfRange(index, *this);
    list_[index] = OrNull(std::move(value));
}
JRef<JToken> JArray::operator[](std::string_view name) const {
    // The text is read as an integer with optional surrounding space and plus sign, so "2" and "
    // +2 " both mean index 2.
    auto i = ParseIntText(name);
    if (!i) ThrowInvalid("Get[string]");
    return (*this)[*i];
}
void JArray::Set(std::string_view name, JRef<JToken> value) {
    auto i = ParseIntText(name);
    if (!i) ThrowInvalid("Set[string]");
    Set(*i, std::move(value));
}

void JArray::Add(JRef<JToken> item) { list_.push_back(OrNull(std::move(item))); }
void JArray::Insert(int index, JRef<JToken> item) {
    if (index < 0 || index > Count()) throw std::out_of_range("index");
    list_.insert(list_.begin() + index, OrNull(std::move(item)));
}
void JArray::RemoveAt(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("index");
    list_.erase(list_.begin() + index);
}
int JArray::IndexOf(const JRef<JToken>& item) const {
    // Handles compare through operator==, so strings, bools and numbers match by value and
    // containers only by identity.
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i] == item) return static_cast<int>(i);
    return -1;
}
bool JArray::Remove(const JRef<JToken>& item) {
    const int i = IndexOf(item);
    if (i < 0) return false;
    list_.erase(list_.begin() + i);
    return true;
}
void JArray::CopyTo(std::vector<JRef<JToken>>& array, int start) const {
    if (start < 0) throw std::out_of_range("start");
    // The target grows when too short and never shrinks: 3 items copied from start 2 into 4
    // elements make it 5 long, with the first two untouched.
    if (array.size() < static_cast<std::size_t>(start) + list_.size()) array.resize(start + list_.size());
    for (std::size_t i = 0; i < list_.size(); ++i) array[start + i] = list_[i];
}

JArray& JArray::Merge(const JArray& other) {
    if (&other == this) return *this;
    for (std::size_t i = 0; i < other.list_.size(); ++i) {
        const JRef<JToken>& incoming = other.list_[i];
        // Arrays merge position by position and a longer one keeps its tail: [1,2,3] merged with
        // [9] gives [9,2,3], while [1] merged with [8,9] gives [8,9].
        if (i >= list_.size()) {
            list_.push_back(incoming->Copy());
            continue;
        }
        JToken* mine = list_[i].get();
        if (mine->IsObject() && incoming->IsObject())
            static_cast<JObject*>(mine)->Merge(static_cast<const JObject&>(*incoming));
        else if (mine->IsArray() && incoming->IsArray())
            static_cast<JArray*>(mine)->Merge(static_cast<const JArray&>(*incoming));
        else
            list_[i] = incoming->Copy();
    }
    return *this;
}

JRef<JArray> JArray::Copy() const {
    auto copy = MakeJ<JArray>();
    copy->list_.reserve(list_.size());
    for (const auto& t : list_) copy->list_.push_back(t->Copy());
    return copy;
}

void JArray::Write(JsonWriter& writer) const {
    writer.WriteArrayStart();
    for (const auto& t : list_) t->Write(writer);
    writer.WriteArrayEnd();
}

JRef<JArray> JArray::Parse(std::string_view text) {
    auto t = JToken::Parse(text);
    if (t && t->IsArray()) return StaticCast<JArray>(t);
    return nullptr;
}
JRef<JArray> JArray::OptParse(std::string_view text) { return OptParse(text, MakeJ<JArray>()); }
JRef<JArray> JArray::OptParse(std::string_view text, JRef<JArray> def) {
    try {
        auto a = Parse(text);
        return a ? a : def;
    } catch (const std::exception&) {
        return def;
    }
}

} // namespace Vantor::Data::Json
