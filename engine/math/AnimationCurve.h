/*
 * Computes a value over time from keys kept sorted by time. The search in Evaluate depends on that
 * order, so each way of changing the keys keeps it: whole lists are sorted, single keys are
 * inserted at their place, and a moved key is taken out and inserted again. Evaluate settles the
 * empty and single-key cases, maps the time into the key range, finds the two neighbours and
 * leaves the blend to Segment.
 */
#pragma once
// A curve through keyframes, cubic Hermite between neighbours. Tangents are slopes (value per
// unit of time); an infinite tangent on either side of a segment makes it a step that holds the
// left key's value.
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace Engine {

// The in tangent shapes the segment that ends at this key, the out tangent the one that starts
// here. Left at 0, the curve is flat at the key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

// What a curve does before its first key and after its last. Once, Default and ClampForever hold
// the end value.
enum class WrapMode { Once = 1, Loop = 2, PingPong = 4, Default = 0, ClampForever = 8 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { SortKeys(); }
    explicit AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
        // Equal times would divide by zero below, so the result is one key with the start value
        // and the end value is dropped.
        if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
        // From (0, 1) to (2, 5) the slope is 4 / 2 = 2. With that slope at both inner ends the
        // cubic becomes a straight line, so time 0.5 gives 2.
        const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
        return {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
    }
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
        if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
        // Zero slopes at both ends give the slow start and finish: from 0 to 1, a quarter of the
        // way reads 0.15625.
        return {Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
    }
    static AnimationCurve Constant(float timeStart, float timeEnd, float value) {
        return EaseInOut(timeStart, value, timeEnd, value);
    }

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // Returns the new key's index, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key) {
        // The first key not earlier than the new one is both the only possible collision to test
        // and the place to insert. With keys at 0, 1 and 2, a key at 1.5 gets index 2.
        auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Keyframe& k, float t) { return k.time < t; });
        if (it != keys_.end() && it->time == key.time) return -1;
        // Taken before the insert, which can invalidate the iterator.
        const auto index = it - keys_.begin();
        keys_.insert(it, key);
        return static_cast<int>(index);
    }
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces key `index`; returns its index after re-sorting (or -1 when out of range or when the
    // new time collides with another key, leaving the curve unchanged).
    int MoveKey(int index, const Keyframe& key) {
        if (index < 0 || index >= length()) return -1;
        const Keyframe old = keys_[static_cast<size_t>(index)];
        // The old key goes first so that it can't collide with itself when only its value changes.
        // With keys at 0, 1 and 2, moving key 0 to 1.5 returns index 1.
        keys_.erase(keys_.begin() + index);
        const int at = AddKey(key);
        // Nothing else changed since the erase, so the old index is still the right place.
        if (at < 0) keys_.insert(keys_.begin() + index, old);
        return at;
    }
    void RemoveKey(int index) {
        if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
    }
    void ClearKeys() { keys_.clear(); }

    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys) {
        keys_ = std::move(keys);
        SortKeys();
    }
    // An index out of range throws; a negative one turns into a huge unsigned value and throws
    // too.
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<size_t>(index)); }

    WrapMode preWrapMode() const { return preWrap_; }
    void SetPreWrapMode(WrapMode m) { preWrap_ = m; }
    WrapMode postWrapMode() const { return postWrap_; }
    void SetPostWrapMode(WrapMode m) { postWrap_ = m; }

private:
    // Unlike AddKey this keeps keys that share a time, in the order given. The curve then jumps
    // there: it approaches the first one's value and reads the last one's at that time.
    void SortKeys() {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    }
    static float Segment(const Keyframe& k0, const Keyframe& k1, float time);
    float Wrap(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::ClampForever;
    WrapMode postWrap_ = WrapMode::ClampForever;
};

inline float AnimationCurve::Segment(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    // Written as a negation so that a NaN length is caught along with zero. Infinite tangents must
    // leave here too, as they would turn the sum below into infinity or NaN.
    if (!(dt > 0.0f) || std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time but the weights work on `s`, hence the factor `dt`. With flat
    // keys (0, 0) and (2, 10), time 1 gives s = 0.5, both value weights 0.5 and the result 5.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Needs at least one key.
inline float AnimationCurve::Wrap(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float span = end - start;
    // Times inside the range, both ends included, take the clamp, so a looping curve read exactly
    // at its last key gives that key's value and not the first's.
    const WrapMode mode = time < start ? preWrap_ : (time > end ? postWrap_ : WrapMode::ClampForever);
    // With keys from 1 to 3, time 3.5 loops to 1.5 and ping-pongs to 2.5. A zero span has nothing
    // to repeat and is clamped.
    if (span > 0.0f && mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, span);
    if (span > 0.0f && mode == WrapMode::PingPong) return start + Mathf::PingPong(time - start, span);
    return Mathf::Clamp(time, start, end);
}

inline float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false with everything, so the search could not place it; the first key's value
    // stands in.
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    time = Wrap(time);
    // Finds the first key strictly later, so a time equal to a key starts the segment at that key.
    // At the last key there is none, and its value is returned directly.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    return Segment(*(next - 1), *next, time);
}

}  // namespace Engine
