/*
 * Checks that the Qt forms layer turns form drawing calls into red pixels on an 800 by 530
 * DrawingLayer and passes captions and shown states to four QLabels. It also checks that the
 * DrawingLayer tracks which pixels a drawing changes. Form coordinates map to pixels at 15 units
 * per pixel: the vertex 5850, 5350 lands at 390, 356.67 and the radius 500 at 33.33, which is
 * where the sampled points below come from. Drawing calls return zero on success and a negative
 * status on bad arguments, and Checked turns a negative status into a RuntimeError.
 */
#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <cmath>

#include "DrawingLayer.h"
#include "Pointer.h"
#include "QtFormsLayer.h"
#include "RedPixels.h"

namespace pivra {
namespace {

using testing::FromVertex;
using testing::RedAt;

constexpr int32_t Red = RGB(255, 0, 0);

class QtFormsLayerTest : public ::testing::Test {
  protected:
    // The labels are children of the window, which deletes them, and they start with the texts
    // Label1 to Label4.
    static std::array<QLabel*, 4> MakeLabels(QWidget& parent) {
        std::array<QLabel*, 4> made{};
        for (int i = 0; i < 4; ++i)
            made[i] = new QLabel(QStringLiteral("Label%1").arg(i + 1), &parent);
        return made;
    }
    QImage image() const { return drawing.Rendered(); }
    // Counts the near-red pixels over the whole rendered image.
    int RedCount() const {
        const QImage image = this->image();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += testing::IsRed(image.pixel(x, y));
        return n;
    }

    QWidget window;
    DrawingLayer drawing{QSize(800, 530), 1.0};
    // Declared after window and drawing, so both already exist when labels and layer are built.
    std::array<QLabel*, 4> labels = MakeLabels(window);
    QtFormsLayer layer{window, drawing, labels};
};

TEST_F(QtFormsLayerTest, RgbPacksRedInTheLowByte) {
    EXPECT_EQ(RGB(255, 0, 0), 0x0000FF);
    EXPECT_EQ(RGB(0, 255, 0), 0x00FF00);
    EXPECT_EQ(RGB(1, 2, 3), 0x030201);
}

// The ray spans pixels 390 to 723 at height 356.67. A five-pixel pen centred there covers rows 355
// to 358, while rows 351 and 361 stay clear.
TEST_F(QtFormsLayerTest, SegmentIsRedFivePixelsWideAndNowhereElse) {
    ASSERT_EQ(layer.Line(FormsLayer::LineSegment, 5850, 5350, 10845, 5350, Red), 0);
    EXPECT_EQ(image().pixel(500, 356), qRgb(255, 0, 0));  // pure red, no blending
    for (int x : {392, 500, 720}) {
        for (int y = 355; y <= 358; ++y)
            EXPECT_TRUE(RedAt(image(), {x + 0.5, y + 0.5})) << x << "," << y;
        EXPECT_FALSE(RedAt(image(), {x + 0.5, 351.5})) << x;
        EXPECT_FALSE(RedAt(image(), {x + 0.5, 361.5})) << x;
    }
    EXPECT_FALSE(RedAt(image(), {730.5, 356.5}));  // past the end
    EXPECT_FALSE(RedAt(image(), {380.5, 356.5}));  // before the start
    // About 333 pixels long and 5 wide, with round ends.
    EXPECT_NEAR(RedCount(), 333 * 5, 40);
}

// The square's corners are (390, 356.67) and (423.33, 323.33), so each edge is sampled half a
// pixel off its line.
TEST_F(QtFormsLayerTest, BoxIsAnOutlineWithNoFill) {
    ASSERT_EQ(layer.Line(FormsLayer::LineBox, 5850, 5350, 6350, 4850, Red), 0);
    EXPECT_TRUE(RedAt(image(), {406, 323.5}));  // top edge
    EXPECT_TRUE(RedAt(image(), {423.5, 340}));  // right edge
    EXPECT_TRUE(RedAt(image(), {390.5, 340}));  // left edge
    EXPECT_TRUE(RedAt(image(), {406, 356.5}));  // bottom edge, on the base line
    EXPECT_FALSE(RedAt(image(), {406, 340}));   // inside
    EXPECT_FALSE(RedAt(image(), {440, 340}));   // outside
}

// An end of 0.8028508 is 46 degrees. Points at radius 33.33 between 0 and 46 degrees are red, and
// later or negative angles are not.
TEST_F(QtFormsLayerTest, CircleIsAnArcCounterClockwiseFromStartToEnd) {
    ASSERT_EQ(layer.Circle(FormsLayer::CircleArc, 5850, 5350, 500, Red, 0, 0.8028508f, 0), 0);
    for (double deg : {2.0, 20.0, 40.0}) EXPECT_TRUE(RedAt(image(), FromVertex(33.33, deg))) << deg;
    for (double deg : {60.0, 90.0, 180.0, 270.0, -20.0})
        EXPECT_FALSE(RedAt(image(), FromVertex(33.33, deg))) << deg;
    EXPECT_FALSE(RedAt(image(), FromVertex(15, 20)));  // no radii to the ends
    EXPECT_FALSE(RedAt(image(), FromVertex(0, 0)));
}

TEST_F(QtFormsLayerTest, HalfCircleReachesTheLeftwardDirection) {
    ASSERT_EQ(layer.Circle(FormsLayer::CircleArc, 5850, 5350, 500, Red, 0, 3.1415901f, 0), 0);
    for (double deg : {10.0, 90.0, 170.0})
        EXPECT_TRUE(RedAt(image(), FromVertex(33.33, deg))) << deg;
    for (double deg : {200.0, 270.0, 340.0})
        EXPECT_FALSE(RedAt(image(), FromVertex(33.33, deg))) << deg;
}

// Going from 90 degrees to 0, the arc runs counter-clockwise the long way round, through 180 and
// 270, and skips 45.
TEST_F(QtFormsLayerTest, ArcWithAnEndBeforeItsStartGoesOnRound) {
    ASSERT_EQ(layer.Circle(FormsLayer::CircleArc, 5850, 5350, 500, Red, float(M_PI / 2), 0, 0), 0);
    for (double deg : {135.0, 180.0, 270.0})
        EXPECT_TRUE(RedAt(image(), FromVertex(33.33, deg))) << deg;
    EXPECT_FALSE(RedAt(image(), FromVertex(33.33, 45)));
}

// Erasing must also drop the held rectangles and leave every pixel transparent, which is checked
// on a 7-pixel grid.
TEST_F(QtFormsLayerTest, ClsErasesEverythingDrawn) {
    layer.Line(FormsLayer::LineSegment, 5850, 5350, 10845, 5350, Red);
    layer.Line(FormsLayer::LineBox, 5850, 5350, 6350, 4850, Red);
    layer.Circle(FormsLayer::CircleArc, 5850, 5350, 500, Red, 0, 2.0f, 0);
    ASSERT_GT(RedCount(), 0);
    ASSERT_EQ(layer.Cls(), 0);
    EXPECT_EQ(RedCount(), 0);
    EXPECT_EQ(drawing.RectCount(), 0);
    const QImage erased = image();
    for (int y = 0; y < erased.height(); y += 7)
        for (int x = 0; x < erased.width(); x += 7) ASSERT_EQ(qAlpha(erased.pixel(x, y)), 0);
}

// A line from height 356.67 up to -10 leaves the raster; it is clipped and still reports success.
TEST_F(QtFormsLayerTest, DrawingOutsideTheRasterIsClippedNotAFailure) {
    EXPECT_EQ(layer.Line(FormsLayer::LineSegment, 5850, 5350, 5850, -150, Red), 0);
    EXPECT_EQ(layer.Line(FormsLayer::LineSegment, -1e6f, -1e6f, 1e6f, 1e6f, Red), 0);
    EXPECT_EQ(image().size(), QSize(800, 530));
}

// Unknown flags, NaN or infinite numbers, a negative radius and a buttons value of 4 all return a
// negative status without drawing. Checked throws only for a negative status, so 0 and 1 both
// pass.
TEST_F(QtFormsLayerTest, BadArgumentsReportANegativeStatus) {
    EXPECT_LT(layer.Line(0x99, 0, 0, 1, 1, Red), 0);
    EXPECT_LT(layer.Line(FormsLayer::LineSegment, NAN, 0, 1, 1, Red), 0);
    EXPECT_LT(layer.Circle(0x02, 0, 0, 1, Red, 0, 1, 0), 0);
    EXPECT_LT(layer.Circle(FormsLayer::CircleArc, 0, 0, -5, Red, 0, 1, 0), 0);
    EXPECT_LT(layer.Circle(FormsLayer::CircleArc, 0, 0, 5, Red, INFINITY, 1, 0), 0);
    EXPECT_LT(
        layer.MsgBox(Value::Text("x"), 4, Value::Missing(), Value::Missing(), Value::Missing()), 0);
    EXPECT_EQ(RedCount(), 0);
    // The checked form raises the run-time error.
    EXPECT_THROW(Checked(layer.Line(0x99, 0, 0, 1, 1, Red), "Line"), RuntimeError);
    EXPECT_NO_THROW(Checked(0, "Line"));
    EXPECT_NO_THROW(Checked(1, "Line"));
}

// Visibility changes take effect on Settle, so isHidden is read only after it.
TEST_F(QtFormsLayerTest, CaptionsAndShownStatesReachTheLabels) {
    window.show();
    EXPECT_EQ(layer.SetCaption(LabelId::Label1, "46"), 0);
    EXPECT_EQ(labels[0]->text(), "46");
    EXPECT_EQ(layer.SetCaption(LabelId::Label2, "نقطة بداية القياس"), 0);
    EXPECT_EQ(labels[1]->text(), QString::fromUtf8("نقطة بداية القياس"));
    EXPECT_EQ(layer.SetVisible(LabelId::Label3, FormsLayer::False), 0);
    layer.Settle();
    EXPECT_TRUE(labels[2]->isHidden());
    EXPECT_EQ(layer.SetVisible(LabelId::Label3, FormsLayer::True), 0);
    layer.Settle();
    EXPECT_FALSE(labels[2]->isHidden());
}

// A label hidden and shown again before Settle must never receive a Hide event.
TEST_F(QtFormsLayerTest, HiddenAndShownAgainWithinOneCallIsNeverHidden) {
    window.show();
    struct HideCounter : QObject {
        int hides = 0;
        // Counts Hide events and lets every event through.
        bool eventFilter(QObject*, QEvent* e) override {
            hides += e->type() == QEvent::Hide;
            return false;
        }
    } counter;
    labels[0]->installEventFilter(&counter);
    for (int i = 0; i < 10; ++i) {
        layer.SetVisible(LabelId::Label1, FormsLayer::False);
        layer.SetVisible(LabelId::Label1, FormsLayer::True);
        layer.Settle();
    }
    EXPECT_EQ(counter.hides, 0);
    EXPECT_TRUE(labels[0]->isVisible());
}

}  // namespace
}  // namespace pivra

namespace pivra {
namespace {

// Segment returns the rectangle it changed. Redrawing the same pixels in the same colour changes
// nothing, so it returns an empty rectangle and holds no new one.
TEST(DrawingLayer, DrawingTheSameAgainChangesAndRepaintsNothing) {
    DrawingLayer layer(QSize(800, 530), 1.0);
    const QRect first = layer.Segment({390, 356.67}, {723, 356.67}, Qt::red);
    EXPECT_TRUE(first.contains(QRect(392, 355, 330, 4))) << first.x() << "," << first.width();
    const int held = layer.RectCount();
    EXPECT_TRUE(layer.Segment({390, 356.67}, {723, 356.67}, Qt::red).isEmpty());
    EXPECT_TRUE(layer.Segment({500, 356.67}, {600, 356.67}, Qt::red).isEmpty());  // inside it
    EXPECT_EQ(layer.RectCount(), held);
    // A new vertical segment changes pixels, so its rectangle is not empty.
    EXPECT_FALSE(layer.Segment({390, 356.67}, {390, 30}, Qt::red).isEmpty());
}

TEST(DrawingLayer, TheLastColourDrawnOnAPixelOwnsIt) {
    DrawingLayer layer(QSize(800, 530), 1.0);
    layer.Segment({100, 100}, {300, 100}, Qt::red);
    // Blue over red changes the crossing pixel, so this rectangle is not empty.
    EXPECT_FALSE(layer.Segment({200, 50}, {200, 150}, Qt::blue).isEmpty());
    QImage image = layer.Rendered();
    EXPECT_EQ(image.pixel(200, 100), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(150, 100), qRgb(255, 0, 0));
    // Red again over the crossing takes it back; only then is it a change.
    EXPECT_FALSE(layer.Segment({100, 100}, {300, 100}, Qt::red).isEmpty());
    image = layer.Rendered();
    EXPECT_EQ(image.pixel(200, 100), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(200, 60), qRgb(0, 0, 255));
}

// At scale 2 the image is 1600 by 1060, and height 356.67 maps to device row 713.33.
TEST(DrawingLayer, OnADenserScreenItKeepsDevicePixels) {
    DrawingLayer layer(QSize(800, 530), 2.0);
    layer.Segment({390, 356.67}, {723, 356.67}, Qt::red);
    const QImage image = layer.Rendered();
    EXPECT_EQ(image.size(), QSize(1600, 1060));
    EXPECT_EQ(image.pixel(1000, 713), qRgb(255, 0, 0));
    // 5 logical pixels are 10 device pixels: rows 708 to 717.
    EXPECT_EQ(image.pixel(1000, 709), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1000, 716), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(1000, 706)), 0);
    EXPECT_EQ(qAlpha(image.pixel(1000, 719)), 0);
}

}  // namespace
}  // namespace pivra
