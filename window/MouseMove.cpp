#include "Geometry.h"
#include "Handlers.h"
#include "ReadingRule.h"

namespace pivra {

namespace {
constexpr const char* StartPointText = "نقطة بداية القياس";
constexpr int End = 0;
}  // namespace

// One statement in resume-next mode: its body gives the step to go on at; a run-time error
// abandons the rest of it and goes on at onFailure.
template <class Statement>
int Handlers::Run(int step, int onFailure, Statement&& statement) {
    if (stepFault_ && stepFault_(step)) return onFailure;
    try {
        return statement();
    } catch (const RuntimeError&) {
        return onFailure;
    }
}

void Handlers::MouseMove(int16_t /*Button*/, int16_t /*Shift*/, float& X, float& Y) {
    Value slopeAngle;  // empty, counts as 0, until step 18 sets it
    const float vx = VertexX, vy = VertexY, baseEnd = BaseEndX;

    // Step 1 enters resume-next mode: every case below is one statement, with the step it
    // goes on at when it fails.
    for (int step = 2; step != End;) {
        switch (step) {
            case 2:
                step = Run(2, 3, [&] {
                    form_.Line(vx, vy, baseEnd, vy, RGB(255, 0, 0));
                    return 3;
                });
                break;
            case 3:
                step = Run(3, 4, [&] {
                    form_.Label2().Caption(StartPointText);
                    return 4;
                });
                break;
            case 4:
                step = Run(4, 5, [&] {
                    form_.Label1().Visible(false);
                    return 5;
                });
                break;
            case 5:
                step = Run(5, 6, [&] {
                    form_.Label2().Visible(false);
                    return 6;
                });
                break;
            case 6:
                step = Run(6, 7, [&] {
                    form_.Label3().Visible(false);
                    return 7;
                });
                break;
            case 7:
                step = Run(7, 8, [&] {
                    state_.StorePointerX(X);
                    return 8;
                });
                break;
            case 8:
                step = Run(8, 9, [&] {
                    state_.StorePointerY(Y);
                    return 9;
                });
                break;
            case 9:
                step = Run(9, 10, [&] {
                    state_.StoreOffsetX(X);
                    return 10;
                });
                break;
            case 10:
                step = Run(10, 11, [&] {
                    state_.StoreOffsetY(Y);
                    return 11;
                });
                break;
            case 11:
                step = Run(11, 12, [&] {
                    state_.StoreRadius();
                    return 12;
                });
                break;
            case 12:
                step = Run(12, 13, [&] { return InMeasuringZone(Y, state_.Radius) ? 13 : End; });
                break;
            case 13:
                step = Run(13, 14, [&] {
                    form_.Label1().Visible(true);
                    return 14;
                });
                break;
            case 14:
                step = Run(14, 15, [&] {
                    form_.Label2().Visible(true);
                    return 15;
                });
                break;
            case 15:
                step = Run(15, 16, [&] {
                    form_.Label3().Visible(true);
                    return 16;
                });
                break;
            case 16:
                step = Run(16, 17, [&] { return OffsetXIsZero(state_) ? 17 : 18; });
                break;
            case 17:
                step = Run(17, 18, [&] {
                    ReplaceZeroOffset(state_);
                    return 18;
                });
                break;
            case 18:
                step = Run(18, 19, [&] {
                    slopeAngle = SlopeAngle(state_);
                    return 19;
                });
                break;
            case 19:
                step = Run(19, 20, [&] { return RightOfVertex(state_) ? 20 : 22; });
                break;
            case 20:
                step = Run(20, 21, [&] {
                    form_.Label1().Caption(ReadingText(RightHandReading(slopeAngle)));
                    return 21;
                });
                break;
            case 21:
                step = Run(21, End, [&] {
                    state_.Reading = ReadingValue(RightHandReading(slopeAngle));
                    return End;
                });
                break;
            case 22:
                step = Run(22, 23, [&] {
                    form_.Label1().Caption(ReadingText(LeftHandReading(slopeAngle)));
                    return 23;
                });
                break;
            case 23:
                step = Run(23, End, [&] {
                    state_.Reading = ReadingValue(LeftHandReading(slopeAngle));
                    return End;
                });
                break;
        }
    }
}

}  // namespace pivra
