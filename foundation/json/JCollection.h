/*
 * Declares the object and array tokens and the conversion that builds tokens from C++ values. Both
 * containers answer the As, Get and Opt accessors for their own kind with a handle to themselves,
 * overriding base versions that throw, return nothing or return the default. Typed setters turn a
 * value into a token through JToken::From and pass it to the handle overload, so null handling and
 * naming stay in one place. JToken::Create covers more types, choosing at compile time, and calls
 * itself for optionals and sequences.
 */
#pragma once
// The two container tokens. Reading a missing member never fails (it gives a JNone named after the
// member) and storing a missing handle never leaves a hole (it stores a JNull).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/json/JToken.h"
#include "foundation/json/BlockPool.h"

namespace Vantor::Data::Json {

using JTokenList = std::vector<JRef<JToken>, detail::PoolAllocator<JRef<JToken>>>;

class JCollection : public JToken {
public:
    JRef<JCollection> AsCollection() const override { return Self<JCollection>(); }
    JRef<JCollection> GetCollection() const override { return Self<JCollection>(); }
    JRef<JCollection> OptCollection(const JRef<JCollection>&) const override { return Self<JCollection>(); }
    JRef<JToken> Get(std::string_view path) const override;
    // The member tokens in order.
    virtual std::vector<JRef<JToken>> Tokens() const = 0;

protected:
    using JToken::JToken;
};

class JObject : public JCollection, public IToJson {
public:
    // Lookups compare key, while writing and copying read the name held by the token itself; Put
    // sets both.
    struct Member {
        JTokenName key;
        JRef<JToken> value;
    };
    // Iterates the member tokens in member order.
    class const_iterator {
    public:
        using value_type = JRef<JToken>;
        using difference_type = std::ptrdiff_t;
        const_iterator() = default;
        // Points straight into the member vector, so adding or removing members can invalidate it.
        explicit const_iterator(const Member* m) : m_(m) {}
        const JRef<JToken>& operator*() const { return m_->value; }
        const JRef<JToken>* operator->() const { return &m_->value; }
        const_iterator& operator++() {
            ++m_;
            return *this;
        }
        const_iterator operator++(int) {
            auto t = *this;
            ++m_;
            return t;
        }
        bool operator==(const const_iterator& o) const { return m_ == o.m_; }

    private:
        const Member* m_ = nullptr;
    };

    JObject() : JCollection(JType::Object) {}
    ~JObject() override;
    static JRef<JObject> New() { return MakeJ<JObject>(); }

    using JToken::operator[];
    JRef<JToken> operator[](std::string_view name) const override;
    JRef<JToken> operator[](int index) const override;
    void Set(std::string_view name, JRef<JToken> value) override;
    void Set(int index, JRef<JToken> value) override;
    // Takes part only for types JToken::From accepts, so Set("n", 5) stores a JInt while a handle
    // goes to the overload above.
    template <class V, class = decltype(JToken::From(std::declval<V>()))>
    void Set(std::string_view name, V&& value) {
        Set(name, JToken::From(std::forward<V>(value)));
    }
    // Same as Set: a name already present has its value replaced instead of being refused.
    void Add(std::string_view name, JRef<JToken> value) { Set(name, std::move(value)); }
    template <class V, class = decltype(JToken::From(std::declval<V>()))>
    void Add(std::string_view name, V&& value) {
        Set(name, JToken::From(std::forward<V>(value)));
    }
    // Fast path for builders that own the name already.
    void SetMember(std::string&& name, JRef<JToken> value) { Put(name, std::move(value)); }
    // For tree builders: adopts n present tokens (their shares included), each already named after
    // its member, in order; a later member of the same name replaces an earlier one's value.
    void AdoptNamed(JToken* const* tokens, std::size_t n);

    void Remove(std::string_view name);
    void Clear();
    bool ContainsKey(std::string_view name) const { return Find(name) >= 0; }
    int Count() const override { return static_cast<int>(members_.size()); }
    std::vector<std::string> Keys() const;
    using MemberList = std::vector<Member, detail::PoolAllocator<Member>>;
    const MemberList& Members() const { return members_; }
    const_iterator begin() const { return const_iterator(members_.data()); }
    const_iterator end() const { return const_iterator(members_.data() + members_.size()); }
    std::vector<JRef<JToken>> Tokens() const override;

    JRef<JObject> AsObject() const override { return Self<JObject>(); }
    JRef<JObject> GetObject() const override { return Self<JObject>(); }
    JRef<JObject> OptObject(const JRef<JObject>&) const override { return Self<JObject>(); }
    using JToken::OptObject;
    // An object is its own JSON form, so this hands out the live object, not a copy.
    JRef<JObject> ToJson() override { return Self<JObject>(); }

    // Deep merge; nothing of other is shared with this object afterwards.
    JObject& Merge(const JObject& other);
    JRef<JObject> Copy() const;
    void Write(JsonWriter& writer) const override;
    // Room for n members (and, for a large object, its index) before they are added.
    void Reserve(std::size_t n);

    static JRef<JObject> Parse(std::string_view text);
    static JRef<JObject> OptParse(std::string_view text);
    static JRef<JObject> OptParse(std::string_view text, JRef<JObject> def);

private:
    // JRef<JObject> cannot be a covariant return type for JRef<JToken>, so the typed Copy is a
    // separate function and this virtual hook forwards to it.
    JRef<JToken> CopyToken() const override { return Copy(); }
    // Gives the position in members_, or -1 when the name is absent.
    int Find(std::string_view name) const;
    // expected sizes the index for members still to come; with the default 0 the present count
    // decides.
    void RebuildIndex(std::size_t expected = 0);
    // Single-member writes end here: it turns an empty handle into a JNull, names the token and
    // keeps index_ in step with members_.
    void Put(std::string_view name, JRef<JToken> value);

    // Kept in the order of first insertion, with each name once. index_ refers to these by
    // position, so a change of order or an erase needs a rebuild.
    MemberList members_;
    // Open-addressed positions+1 into members_; only kept for larger objects.
    std::vector<uint32_t, detail::PoolAllocator<uint32_t>> index_;
};

// Names are read as index text here, so Set("1", x) replaces the second item and never adds one.
class JArray : public JCollection {
public:
    JArray() : JCollection(JType::Array) {}
    ~JArray() override;
    static JRef<JArray> New() { return MakeJ<JArray>(); }
    template <class Seq>
    static JRef<JArray> New(const Seq& sequence) {
        auto a = MakeJ<JArray>();
        a->AddRange(sequence);
        return a;
    }

    using JToken::operator[];
    JRef<JToken> operator[](int index) const override;
    JRef<JToken> operator[](std::string_view name) const override;
    void Set(int index, JRef<JToken> value) override;
    void Set(std::string_view name, JRef<JToken> value) override;
    int Count() const override { return static_cast<int>(list_.size()); }
    bool IsReadOnly() const { return false; }
    // An empty array gives an empty handle here, not a JNone or an exception, so test the result
    // before using it.
    JRef<JToken> First() const { return list_.empty() ? JRef<JToken>() : list_.front(); }
    JRef<JToken> Last() const { return list_.empty() ? JRef<JToken>() : list_.back(); }

    void Add(JRef<JToken> item);
    template <class V, class = decltype(JToken::From(std::declval<V>()))>
    void Add(V&& value) {
        Add(JToken::From(std::forward<V>(value)));
    }
    void Insert(int index, JRef<JToken> item); // std::out_of_range outside 0..Count
    void RemoveAt(int index);                  // std::out_of_range outside 0..Count-1
    bool Remove(const JRef<JToken>& item);
    int IndexOf(const JRef<JToken>& item) const;
    bool Contains(const JRef<JToken>& item) const { return IndexOf(item) >= 0; }
    void Clear() { list_.clear(); }
    void CopyTo(std::vector<JRef<JToken>>& array, int start) const;
    template <class Seq>
    void AddRange(const Seq& sequence) {
        // Elements are converted one at a time, so if Create throws for one, those before it stay
        // in the array.
        for (const auto& item : sequence) list_.push_back(JToken::Create(item));
    }
    template <class Seq>
    void AddRange(const Seq* sequence) {
        if (sequence) AddRange(*sequence);
    }

    template <class Seq>
    static JRef<JArray> From(const Seq& items) {
        auto a = MakeJ<JArray>();
        // Items are used through ->, so a sequence of pointers or handles fits. An empty handle
        // from ToJson is stored as a JNull by Add.
        for (const auto& item : items) a->Add(JRef<JToken>(item->ToJson()));
        return a;
    }
    template <class Seq, class F>
    static JRef<JArray> From(const Seq& items, F&& func) {
        auto a = MakeJ<JArray>();
        for (const auto& item : items) a->Add(JRef<JToken>(func(item)));
        return a;
    }
    template <class T>
    std::vector<T> ToList(const std::function<T(const JRef<JToken>&)>& func) const {
        std::vector<T> out;
        // Without a function there is nothing to make elements from, so the result is empty;
        // ToArray instead returns Count() value-initialised elements.
        if (!func) return out;
        out.reserve(list_.size());
        for (const auto& t : list_) out.push_back(func(t));
        return out;
    }
    template <class T>
    std::vector<T> ToArray(const std::function<T(const JRef<JToken>&)>& func) const {
        if (!func) return std::vector<T>(list_.size());
        return ToList<T>(func);
    }

    const JTokenList& Items() const { return list_; }
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }
    std::vector<JRef<JToken>> Tokens() const override { return {list_.begin(), list_.end()}; }
    void Reserve(std::size_t n) { list_.reserve(n); }
    // Fast paths for builders: the handles are known to be present.
    void Push(JRef<JToken>&& item) { list_.push_back(std::move(item)); }
    // Adopts n present tokens, their shares included.
    void Adopt(JToken* const* tokens, std::size_t n);
    template <class It>
    void PushMoved(It first, It last) {
        // The iterators must support subtraction. The source handles end up empty, and they must
        // be non-empty beforehand because Write and Copy dereference the items unchecked.
        list_.reserve(list_.size() + static_cast<std::size_t>(last - first));
        for (; first != last; ++first) list_.push_back(std::move(*first));
    }

    JRef<JArray> AsArray() const override { return Self<JArray>(); }
    JRef<JArray> GetArray() const override { return Self<JArray>(); }
    JRef<JArray> OptArray(const JRef<JArray>&) const override { return Self<JArray>(); }
    using JToken::OptArray;

    JArray& Merge(const JArray& other);
    JRef<JArray> Copy() const;
    void Write(JsonWriter& writer) const override;

    static JRef<JArray> Parse(std::string_view text);
    static JRef<JArray> OptParse(std::string_view text);
    static JRef<JArray> OptParse(std::string_view text, JRef<JArray> def);

private:
    JRef<JToken> CopyToken() const override { return Copy(); }
    JTokenList list_;
};

namespace detail {
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsJRef : std::false_type {};
template <class T>
struct IsJRef<JRef<T>> : std::true_type {};
// Maps have both member types; a std::set has only key_type and so still counts as a sequence.
template <class T>
concept MapLike = requires { typename T::key_type; typename T::mapped_type; };
} // namespace detail

// Picks its branch from the type without const and reference. The result is never an empty handle,
// which is why the sequence branch may use Push.
template <class T>
JRef<JToken> JToken::Create(const T& value) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return MakeJ<JNull>();
    } else if constexpr (detail::IsJRef<U>::value) {
        if (!value) return MakeJ<JNull>();
        // The existing token is shared, not copied, so both holders see later changes to it.
        return JRef<JToken>(value);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return From(static_cast<const char*>(value));
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                         (std::is_array_v<U> && std::is_same_v<std::remove_extent_t<U>, char>)) {
        // Strings and char arrays are ranges as well, so this branch has to stand before the range
        // branch, which would otherwise take them apart into characters.
        return From(std::string(value));
    } else if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, int32_t> || std::is_same_v<U, float> ||
                         std::is_same_v<U, double> ||
                         (std::is_integral_v<U> && std::is_signed_v<U> && sizeof(U) == 8)) {
        // long and long long are distinct types even where both have 64 bits; the cast to int64_t
        // makes the From overload unambiguous for either.
        if constexpr (std::is_integral_v<U> && !std::is_same_v<U, bool> && sizeof(U) == 8)
            return From(static_cast<int64_t>(value));
        else
            return From(value);
    } else if constexpr (detail::IsOptional<U>::value) {
        if (!value) return MakeJ<JNull>();
        // The recursion handles nested types: a vector of optional ints holding 1 and nothing
        // becomes [1,null].
        return Create(*value);
    } else if constexpr (std::ranges::range<U> && !detail::MapLike<U>) {
        auto a = MakeJ<JArray>();
        for (const auto& item : value) a->Push(Create(item));
        return a;
    } else {
        // Unsupported types compile and fail only when called: unsigned integers, short, single
        // chars and maps end here.
        throw JInvalidTypeException("Can not cast from " + JsonTypeName<U>() + " to Vantor.Data.Json.JToken!");
    }
}

} // namespace Vantor::Data::Json
