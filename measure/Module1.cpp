#include "Module1.h"

#include "FloatCheck.h"
#include "Geometry.h"
#include "RuntimeError.h"

namespace pivra {

void Module1::StorePointerX(float X) {
    PointerX = Value::Single(X);
}

void Module1::StorePointerY(float Y) {
    PointerY = Value::Single(Y);
}

void Module1::StoreOffsetX(float X) {
    OffsetX = Value::Single(CheckedDifference(X, static_cast<float>(VertexX)));
}

void Module1::StoreOffsetY(float Y) {
    OffsetY = Value::Single(CheckedDifference(Y, static_cast<float>(VertexY)));
}

void Module1::StoreRadius() {
    const Value two = Value::Integer(2);
    const Value half = Value::Double(0.5);
    Radius = Power(Add(Power(OffsetX, two), Power(OffsetY, two)), half);
}

void Module1::StorePosition(float X, float Y) {
    TryStatement([&] { StorePointerX(X); });
    TryStatement([&] { StorePointerY(Y); });
    TryStatement([&] { StoreOffsetX(X); });
    TryStatement([&] { StoreOffsetY(Y); });
    TryStatement([&] { StoreRadius(); });
}

bool AboveBaseLine(float Y) {
    return Y < static_cast<float>(VertexY);
}

bool AboveBaseLine(const Value& Y) {
    return Less(Y, Value::Integer(VertexY));
}

namespace {

// The zone test is a sequence of comparisons that all run, in this order, with no
// short-circuit. Comparisons change nothing, so only the result counts; the order and the
// full set are kept so that a comparison that fails raises at its own place in the sequence.
bool Zone(bool above, const Value& Radius) {
    const bool a = above;
    const bool b = GreaterOrEqual(Radius, Value::Integer(BandInner));
    const bool c = a && b;
    const bool d = LessOrEqual(Radius, Value::Integer(BandOuter));
    return c && d;
}

}  // namespace

bool OnScaleBand(const Value& Radius) {
    return Zone(true, Radius);
}

bool InMeasuringZone(float Y, const Value& Radius) {
    return Zone(AboveBaseLine(Y), Radius);
}

bool InMeasuringZone(const Value& Y, const Value& Radius) {
    return Zone(AboveBaseLine(Y), Radius);
}

}  // namespace pivra
