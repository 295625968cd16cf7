#include <type_traits>

#include "Geometry.h"
#include "Handlers.h"
#include "ReadingRule.h"

namespace pivra {

namespace {
constexpr const char* StartPointText = "نقطة بداية القياس";
}  // namespace

// Resume-next mode, one numbered statement at a time, so that the handler always returns to the
// run time whatever fails: a failing statement is abandoned where it failed. A test reports
// whether what it guards runs, and the run time goes on into that after a failing test too.
template <class Statement>
bool Handlers::Step(int step, Statement&& statement) {
    if (stepFault_ && stepFault_(step)) return true;
    bool holds = true;
    TryStatement([&] {
        if constexpr (std::is_void_v<decltype(statement())>) {
            statement();
        } else {
            holds = statement();
        }
    });
    return holds;
}

void Handlers::MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float& X, float& Y) {
    // Outside step 18, so that the branches still read it, as 0, when that step fails.
    Value slopeAngle;
    const float vx = VertexX, vy = VertexY, baseEnd = BaseEndX;

    // Step 1, entering resume-next mode, is the Step around each statement.
    Step(2, [&] { form_.Line(vx, vy, baseEnd, vy, RGB(255, 0, 0)); });
    Step(3, [&] { form_.Label2().Caption(StartPointText); });
    Step(4, [&] { form_.Label1().Visible(false); });
    Step(5, [&] { form_.Label2().Visible(false); });
    Step(6, [&] { form_.Label3().Visible(false); });
    Step(7, [&] { state_.StorePointerX(X); });
    Step(8, [&] { state_.StorePointerY(Y); });
    Step(9, [&] { state_.StoreOffsetX(X); });
    Step(10, [&] { state_.StoreOffsetY(Y); });
    Step(11, [&] { state_.StoreRadius(); });
    if (!Step(12, [&] { return InMeasuringZone(Y, state_.Radius); })) return;
    Step(13, [&] { form_.Label1().Visible(true); });
    Step(14, [&] { form_.Label2().Visible(true); });
    Step(15, [&] { form_.Label3().Visible(true); });
    if (Step(16, [&] { return OffsetXIsZero(state_); })) {
        Step(17, [&] { ReplaceZeroOffset(state_); });
    }
    Step(18, [&] { slopeAngle = SlopeAngle(state_); });
    if (Step(19, [&] { return RightOfVertex(state_); })) {
        Step(20, [&] { form_.Label1().Caption(ReadingText(RightHandReading(slopeAngle))); });
        Step(21, [&] { state_.Reading = ReadingValue(RightHandReading(slopeAngle)); });
    } else {
        Step(22, [&] { form_.Label1().Caption(ReadingText(LeftHandReading(slopeAngle))); });
        Step(23, [&] { state_.Reading = ReadingValue(LeftHandReading(slopeAngle)); });
    }
}

}  // namespace pivra
