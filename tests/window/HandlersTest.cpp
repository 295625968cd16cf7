/*
 * Drives the movement, click and double-click handlers against a recording forms layer and checks
 * the exact calls they make, the label states and the stored fields of Module1. A movement redraws
 * the base ray, rewrites Label2 and hides labels 1 to 3; inside the measuring zone it shows them
 * again and writes the reading to Label1. A click erases and redraws the ray. When the stored
 * position lies in the zone, the click also draws the pointer line and an arc or square, and it
 * then writes the reading to Label3. Fault cases inject failures into numbered steps or layer
 * calls: a movement resumes past them, while clicks and double-clicks throw.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <variant>

#include "Handlers.h"
#include "Module1.h"
#include "ReadingRule.h"
#include "RecordingLayer.h"
#include "Texts.h"

namespace pivra {
namespace {

using testing::RecordingLayer;

// Kept with its quotes, because RecordingLayer wraps caption texts in quotes when it logs them.
const std::string StartPoint = "\"نقطة بداية القياس\"";
// The base ray runs rightward from the vertex (5850, 5350) to (10845, 5350), and every movement
// and click logs it first.
const std::string BaseRay = "Line(6, 5850, 5350, 10845, 5350, 255)";

// Formats a float with nine significant digits, as RecordingLayer logs its arguments, so expected
// call strings match to the last digit.
std::string Num(float v) {
    std::ostringstream out;
    out.precision(9);
    out << v;
    return out.str();
}

class HandlersTest : public ::testing::Test {
  protected:
    void Move(float x, float y) { handlers.MouseMove(0, 0, x, y); }
    // Returns the log so far and empties it, so a test can set up state first and then check only
    // the calls of the next handler.
    std::vector<std::string> Calls() {
        auto c = layer.calls;
        layer.calls.clear();
        return c;
    }
    // Labels 1 to 3 follow the zone, while Label4 must stay shown in every case.
    void ExpectShown(bool shown) {
        EXPECT_EQ(layer.Shown(1), shown);
        EXPECT_EQ(layer.Shown(2), shown);
        EXPECT_EQ(layer.Shown(3), shown);
        EXPECT_TRUE(layer.Shown(4));
    }

    RecordingLayer layer;
    Module1 state;
    Handlers handlers{layer, state};
};

TEST_F(HandlersTest, MovementInTheZoneMakesItsCallsInOrder) {
    Move(9350, 1850);  // on the 45-degree ray, between pixels
    // Each label is hidden and then shown again even inside the zone, and the reading caption
    // comes last.
    const std::vector<std::string> expected = {
        BaseRay,
        "Caption(2, " + StartPoint + ")",
        "Visible(1, 0)",
        "Visible(2, 0)",
        "Visible(3, 0)",
        "Visible(1, -1)",
        "Visible(2, -1)",
        "Visible(3, -1)",
        "Caption(1, \"46\")",
    };
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(state.Reading, 46);
    EXPECT_EQ(layer.Caption(3), "Label3");  // not written by a movement
}

TEST_F(HandlersTest, MovementOutsideTheZoneHidesTheLabelsAndKeepsTheReading) {
    Move(10350, 5340);
    // (10350, 5340) lies just above the base line to the right, so it reads 1.
    ASSERT_EQ(state.Reading, 1);
    Calls();
    Move(10845, 5355);  // band distance, below the base line
    const std::vector<std::string> expected = {BaseRay, "Caption(2, " + StartPoint + ")",
                                               "Visible(1, 0)", "Visible(2, 0)", "Visible(3, 0)"};
    EXPECT_EQ(Calls(), expected);
    ExpectShown(false);
    EXPECT_EQ(state.Reading, 1);
    EXPECT_EQ(layer.Caption(1), "1");
    EXPECT_EQ(state.PointerX.ToSingle(), 10845.0f);  // the stored fields still change
    EXPECT_EQ(state.PointerY.ToSingle(), 5355.0f);
}

struct MoveCase {
    float x, y;
    bool inZone;
    int reading;  // when in the zone
};

// Lets gtest name a failing case by its coordinates.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << "(" << c.x << ", " << c.y << ")";
}

class MovementEdges : public HandlersTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovementEdges, LabelsFollowTheZoneExactly) {
    const MoveCase c = GetParam();
    Move(c.x, c.y);
    ExpectShown(c.inZone);
    EXPECT_EQ(layer.Caption(2), "نقطة بداية القياس");
    EXPECT_EQ(state.Reading, c.inZone ? c.reading : 0);
    EXPECT_EQ(layer.Caption(1), c.inZone ? std::to_string(c.reading) : "Label1");
}

// The zone is a band of radius 4500 to 5500 around the vertex, above the base line. On the
// vertical, 840 (radius 4510) and -150 (5500) pass, while 855 (4495) and -165 (5515) fail. (10845,
// 5355) lies below the base line and (10350, 5350) on it, so both are outside.
INSTANTIATE_TEST_SUITE_P(
    Positions, MovementEdges,
    ::testing::Values(MoveCase{5850, 345, true, 90}, MoveCase{10845, 5340, true, 1},
                      MoveCase{855, 5340, true, 180}, MoveCase{10845, 5355, false, 0},
                      MoveCase{10350, 5350, false, 0}, MoveCase{5850, 855, false, 0},
                      MoveCase{5850, 840, true, 90}, MoveCase{5850, -150, true, 90},
                      MoveCase{5850, -165, false, 0}, MoveCase{0, 0, false, 0}));

// With x equal to the vertex the horizontal offset would be zero, so it is stored as the Integer
// 1; the radius is 5350 − 345 = 5005.
TEST_F(HandlersTest, OnTheVerticalTheOffsetIsLeftAsTheIntegerOne) {
    Move(5850, 345);
    EXPECT_EQ(state.OffsetX.tag(), Value::Tag::Integer);
    EXPECT_EQ(state.OffsetX.Number(), 1.0);
    EXPECT_EQ(state.Radius.Number(), 5005.0);
}

TEST_F(HandlersTest, ClickInTheZoneMarksTheReadingWithAnArc) {
    Move(9350, 1850);
    Calls();
    handlers.Click();
    // The arc starts on the base ray at 0 and ends at 46 degrees in radians, 46 × π / 180 ≈
    // 0.80285.
    const std::vector<std::string> expected = {
        "Cls()",
        BaseRay,
        "Line(6, 5850, 5350, 9350, 1850, 255)",
        "Circle(194, 5850, 5350, 500, 255, 0, " + Num(0.8028508f) + ", 0)",
        "Caption(3, \"46\")",
    };
    EXPECT_EQ(Calls(), expected);
}

// A reading of 90 gets a 500-unit box from the vertex to (5850 + 500, 5350 − 500) = (6350, 4850)
// instead of an arc.
TEST_F(HandlersTest, ClickOnNinetyDrawsTheSquareInsteadOfTheArc) {
    Move(5865, 600);  // one pixel right of the vertical: 90
    ASSERT_EQ(state.Reading, 90);
    Calls();
    handlers.Click();
    const std::vector<std::string> expected = {
        "Cls()", BaseRay, "Line(6, 5850, 5350, 5865, 600, 255)",
        "Line(22, 5850, 5350, 6350, 4850, 255)", "Caption(3, \"90\")"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(HandlersTest, ClickOnOneEightyDrawsTheHalfCircle) {
    Move(1350, 5340);
    Calls();
    handlers.Click();
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3], "Circle(194, 5850, 5350, 500, 255, 0, " + Num(3.1415901f) + ", 0)");
    EXPECT_EQ(calls[4], "Caption(3, \"180\")");
}

// With no movement the stored position is empty, so no pointer line or mark is drawn and the
// reading written is 0.
TEST_F(HandlersTest, ClickBeforeAnyMovementWritesZeroAndOnlyTheBaseRay) {
    handlers.Click();
    const std::vector<std::string> expected = {"Cls()", BaseRay, "Caption(3, \"0\")"};
    EXPECT_EQ(Calls(), expected);
    EXPECT_EQ(layer.Caption(3), "0");
    ExpectShown(true);  // shown since the start
}

// Label3 is written on every click, even while labels 1 to 3 are hidden; a later movement into the
// zone shows it with that caption already in place.
TEST_F(HandlersTest, ClickAfterLeavingTheZoneErasesAndWritesTheLastReadingHidden) {
    Move(2350, 1850);  // 135
    handlers.Click();
    Move(5850, 5350);  // the vertex: out of the zone
    Calls();
    handlers.Click();
    const std::vector<std::string> expected = {"Cls()", BaseRay, "Caption(3, \"135\")"};
    EXPECT_EQ(Calls(), expected);
    ExpectShown(false);
    Move(2350, 1850);
    ExpectShown(true);
    EXPECT_EQ(layer.Caption(3), "135");
}

// (5850, 850) lies at radius 4500 and (11130, 3810) at sqrt(5280² + 1540²) = 5500, so both band
// ends are marked (5 calls). On the base line only Cls, the ray and the caption are logged (3
// calls).
TEST_F(HandlersTest, StoredPositionOnTheBandBoundsPassesOnTheBaseLineFails) {
    for (auto [x, y, marks] :
         {std::tuple{5850.0f, 850.0f, true}, std::tuple{11130.0f, 3810.0f, true},
          std::tuple{10350.0f, 5350.0f, false}}) {
        Move(x, y);
        Calls();
        handlers.Click();
        EXPECT_EQ(Calls().size(), marks ? 5u : 3u) << x << "," << y;
    }
}

// Cls comes first, so a second click redraws the same picture rather than adding to it.
TEST_F(HandlersTest, TwoClicksInARowDrawTheSameMarks) {
    Move(8325, 885);
    Calls();
    handlers.Click();
    const auto first = Calls();
    handlers.Click();
    EXPECT_EQ(Calls(), first);
}

// Each step gives Label1, Label3 and the shown state after it. (9195, 5400) lies below the base
// line and (11355, 5340) past the band, so both hide the labels without changing Label1.
TEST_F(HandlersTest, LabelTableOverASequence) {
    struct Step {
        enum { Move, Click } kind;
        float x = 0, y = 0;
        const char* label1;
        const char* label3;
        bool shown;
    };
    const Step steps[] = {
        {Step::Move, 0, 0, "Label1", "Label3", false},
        {Step::Move, 10350, 5340, "1", "Label3", true},
        {Step::Click, 0, 0, "1", "1", true},
        {Step::Move, 9195, 1635, "49", "1", true},
        {Step::Move, 9195, 5400, "49", "1", false},
        {Step::Click, 0, 0, "49", "49", false},
        {Step::Move, 2505, 1635, "132", "49", true},
        {Step::Click, 0, 0, "132", "132", true},
        {Step::Move, 11355, 5340, "132", "132", false},
    };
    int n = 0;
    for (const Step& s : steps) {
        if (s.kind == Step::Move) {
            Move(s.x, s.y);
        } else {
            handlers.Click();
        }
        // Tags the failures of each pass with its step index.
        SCOPED_TRACE(n++);
        EXPECT_EQ(layer.Caption(1), s.label1);
        EXPECT_EQ(layer.Caption(3), s.label3);
        ExpectShown(s.shown);
        EXPECT_EQ(layer.Caption(2), "نقطة بداية القياس");
    }
}

// The left-out arguments reach MsgBox as Error-tagged values, which the recorder logs as missing.
TEST_F(HandlersTest, DblClickShowsTheCreditWithButtonsZeroAndTheRestLeftOut) {
    handlers.DblClick();
    const std::vector<std::string> expected = {"MsgBox(\"" + std::string(testing::CreditText) +
                                               "\", 0, missing, missing, missing)"};
    EXPECT_EQ(Calls(), expected);
    handlers.DblClick();
    EXPECT_EQ(layer.messageBoxes, 2);
    EXPECT_TRUE(state.PointerX.IsEmpty());  // touches nothing else
}

TEST_F(HandlersTest, ClickAndDblClickHaveNoErrorTrap) {
    Move(9350, 1850);
    // Each pass fails the first layer call starting with op. Click must then throw
    // InvalidProcedureCall naming that call, and the failing call must be the last one logged.
    for (const char* op : {"Cls", "Line", "Circle", "Caption"}) {
        layer.fail = [op](const std::string& call) { return call.rfind(op, 0) == 0; };
        Calls();
        try {
            handlers.Click();
            ADD_FAILURE() << op << " failure passed";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), RuntimeError::InvalidProcedureCall);
            EXPECT_NE(std::string(e.what()).find(op), std::string::npos) << e.what();
        }
        // Nothing after the failing call ran.
        EXPECT_EQ(Calls().back().rfind(op, 0), 0u) << op;
    }
    // DblClick likewise passes a MsgBox failure on as a RuntimeError.
    layer.fail = [](const std::string& call) { return call.rfind("MsgBox", 0) == 0; };
    EXPECT_THROW(handlers.DblClick(), RuntimeError);
}

// One injected failure per row: where it is, and what the rule makes of it.
struct FailureCase {
    const char* name;
    std::optional<std::pair<float, float>> before;  // an earlier movement
    // A statement that fails from within, by its number, or the forms-layer calls that fail,
    // by how they start.
    std::variant<int, const char*> fault;
    float x, y;
    // These are the expected Reading, the Label1 caption and the shown states of labels 1 to 3
    // after the movement. The more field runs extra checks when it is set.
    int reading;
    const char* label1;
    bool shown1, shown2, shown3;
    std::function<void(const Module1&, const RecordingLayer&)> more;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailureRule : public HandlersTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureRule, ResumesWhereTheRuleSays) {
    const FailureCase& c = GetParam();
    if (c.before) Move(c.before->first, c.before->second);
    // A numbered step fault goes to the handlers. A text fault instead makes every layer call
    // starting with that prefix return a negative status.
    if (const int* failing = std::get_if<int>(&c.fault)) {
        handlers.SetStepFault([failing](int step) { return step == *failing; });
    } else {
        const std::string prefix = std::get<const char*>(c.fault);
        layer.fail = [prefix](const std::string& call) { return call.rfind(prefix, 0) == 0; };
    }
    Move(c.x, c.y);  // never throws: resume-next
    EXPECT_EQ(state.Reading, c.reading);
    EXPECT_EQ(layer.Caption(1), c.label1);
    EXPECT_EQ(layer.Shown(1), c.shown1);
    EXPECT_EQ(layer.Shown(2), c.shown2);
    EXPECT_EQ(layer.Shown(3), c.shown3);
    if (c.more) c.more(state, layer);
}

// What some rows check beyond the reading and the labels.
void OldPointerX(const Module1& s, const RecordingLayer&) {
    EXPECT_EQ(s.PointerX.ToSingle(), 1350.0f);
}
// The failed store leaves PointerY at 6000, below the base line, so the stored position is outside
// the zone.
void OldPointerY(const Module1& s, const RecordingLayer&) {
    EXPECT_EQ(s.PointerY.ToSingle(), 6000.0f);
    EXPECT_FALSE(InMeasuringZone(s.PointerY, s.Radius));  // a click will not mark it
}
void OldOffsetX(const Module1& s, const RecordingLayer&) {
    EXPECT_EQ(s.OffsetX.ToSingle(), -4500.0f);
}
// Radius is still the 10 left by the earlier move, so the zone test fails and the labels stay
// hidden.
void OldOffsetY(const Module1& s, const RecordingLayer&) {
    EXPECT_EQ(s.Radius.Number(), 10.0);
}
void OffsetXTheIntegerOne(const Module1& s, const RecordingLayer&) {
    EXPECT_EQ(s.OffsetX.tag(), Value::Tag::Integer);
    EXPECT_EQ(s.OffsetX.Number(), 1.0);
}
void OffsetXZero(const Module1& s, const RecordingLayer&) {
    EXPECT_EQ(s.OffsetX.ToSingle(), 0.0f);
}
// The left-hand caption branch never ran, so the right-hand caption is the last call.
void OnlyRightCaption(const Module1&, const RecordingLayer& l) {
    EXPECT_EQ(l.calls.back(), "Caption(1, \"1\")");
}
void Label2Unwritten(const Module1&, const RecordingLayer& l) {
    EXPECT_EQ(l.Caption(2), "Label2");
}

const FailureCase failureCases[] = {
    // A failing store leaves its field, and the later steps use the old value.
    {"PointerX", {{1350, 5340}}, 7, 10350, 5340, 181, "181", true, true, true, OldPointerX},
    {"PointerY", {{5850, 6000}}, 8, 10350, 5340, 1, "1", true, true, true, OldPointerY},
    {"OffsetX", {{1350, 5340}}, 9, 10350, 5340, 0, "0", true, true, true, OldOffsetX},
    {"OffsetY", {{5850, 5340}}, 10, 5850, 840, 0, "Label1", false, false, false, OldOffsetY},
    {"Radius", {{10350, 5340}}, 11, 0, 0, 138, "138", true, true, true, nullptr},
    // A failing test goes on with the first step it guards.
    {"ZoneTest", {}, 12, 0, 9000, 212, "212", true, true, true, nullptr},
    {"ZeroTest", {}, 16, 10350, 5340, 85, "85", true, true, true, OffsetXTheIntegerOne},
    {"ZeroReplacement", {}, 17, 5850, 840, 0, "0", true, true, true, OffsetXZero},
    {"SlopeRight", {}, 18, 10350, 5340, 0, "0", true, true, true, nullptr},
    {"SlopeLeft", {}, 18, 1350, 5340, 180, "180", true, true, true, nullptr},
    {"SideTest", {}, 19, 1350, 5340, 0, "0", true, true, true, nullptr},
    {"RightCaption", {{9195, 1635}}, "Caption(1", 10350, 5340, 1, "49", true, true, true, nullptr},
    {"LeftCaption", {{9195, 1635}}, "Caption(1", 1350, 5340, 180, "49", true, true, true, nullptr},
    // After the right-hand branch fails the left-hand one does not run.
    {"RightValue", {{9195, 1635}}, 21, 10350, 5340, 49, "1", true, true, true, OnlyRightCaption},
    {"LeftValue", {{9195, 1635}}, 23, 1350, 5340, 49, "180", true, true, true, nullptr},
    // Failing window calls change only what they would have changed.
    {"BaseRay", {}, "Line", 10350, 5340, 1, "1", true, true, true, nullptr},
    {"Label2Text", {}, "Caption(2", 10350, 5340, 1, "1", true, true, true, Label2Unwritten},
    {"HideLabel1", {}, "Visible(1, 0)", 0, 0, 0, "Label1", true, false, false, nullptr},
    {"ShowLabel1", {}, "Visible(1, -1)", 10350, 5340, 1, "1", false, true, true, nullptr},
    {"ShowLabel3", {}, "Visible(3, -1)", 10350, 5340, 1, "1", true, true, false, nullptr},
};

// Names each instantiation after its case, so a failure reports a name such as PointerX.
INSTANTIATE_TEST_SUITE_P(Injected, FailureRule, ::testing::ValuesIn(failureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pivra
