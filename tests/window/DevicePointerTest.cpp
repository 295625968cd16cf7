// The X server's pointer reports paired with the mouse events Qt makes of them, at the scale
// factor that each run sets: reports are handed over as the server sends them, and events as Qt
// delivers them to the window, first at the window's own level and then to its widget.
#include <gtest/gtest.h>
#include <xcb/xinput.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>
#include <memory>

#include "DevicePointer.h"

namespace pivra {
namespace {

constexpr uint32_t WindowId = 0x400006, OtherWindow = 0x500001;
constexpr uint8_t XInput = 131;

int32_t Fixed(double devicePixels) {
    return int32_t(std::lround(devicePixels * 0x10000));
}

// A pointer report of the server's, at a position in device pixels from the window's corner.
xcb_input_motion_event_t XReport(uint16_t kind, double x, double y, uint32_t time,
                                 uint32_t to = WindowId, uint8_t extension = XInput) {
    xcb_input_motion_event_t e{};
    e.response_type = XCB_GE_GENERIC;
    e.extension = extension;
    e.event_type = kind;
    e.time = time;
    e.event = to;
    e.event_x = Fixed(x);
    e.event_y = Fixed(y);
    return e;
}

// Qt's mouse event of a type, at a place and time.
std::unique_ptr<QMouseEvent> MouseEvent(QEvent::Type type, QPointF at, uint64_t time) {
    auto event =
        std::make_unique<QMouseEvent>(type, at, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    event->setTimestamp(time);
    return event;
}

class DevicePointerTest : public ::testing::Test {
  protected:
    enum Kind : uint16_t {
        Motion = XCB_INPUT_MOTION,
        Press = XCB_INPUT_BUTTON_PRESS,
        Release = XCB_INPUT_BUTTON_RELEASE
    };

    void SetUp() override { scale = window.devicePixelRatio(); }

    void Report(Kind kind, double x, double y, uint32_t time, uint32_t to = WindowId,
                uint8_t extension = XInput) {
        xcb_input_motion_event_t e = XReport(kind, x, y, time, to, extension);
        pointer.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    }

    // Qt's event of that type at the whole device pixel it took from a report, as the window
    // and then its widget get it; what the widget learns of it.
    std::optional<DevicePointer::Seen> Deliver(QEvent::Type type, QPoint qtPixel, uint64_t time) {
        const QPointF onWindow = QPointF(qtPixel) / scale;
        QCoreApplication::sendEvent(&window, MouseEvent(type, onWindow, time).get());
        return pointer.Of(*MouseEvent(type, onWindow.toPoint(), time));
    }
    std::optional<DevicePointer::Seen> Move(QPoint qtPixel, uint64_t time) {
        return Deliver(QEvent::MouseMove, qtPixel, time);
    }

    QWindow window;
    DevicePointer pointer{window, WindowId, [] { return int(XInput); }};
    qreal scale = 1;
};

void ExpectSeen(const std::optional<DevicePointer::Seen>& seen, QPoint device, bool moved) {
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->device, device);
    EXPECT_EQ(seen->moved, moved);
}

TEST_F(DevicePointerTest, AMovementGivesTheDevicePixelItWasReportedAt) {
    for (int x = 925; x <= 929; ++x) {
        SCOPED_TRACE(x);
        Report(Motion, x, 381, 1000 + x);
        ExpectSeen(Move({x, 381}, 1000 + x), {x, 381}, true);
    }
}

// A press where Qt has seen no movement: Qt moves there first, with the press's time.
TEST_F(DevicePointerTest, QtsMoveBeforeAPressIsNoMovement) {
    Report(Press, 925, 381, 500);
    Report(Release, 925, 381, 500);  // one millisecond for both, as a quick click takes
    ExpectSeen(Move({925, 381}, 500), {925, 381}, false);
    ExpectSeen(Deliver(QEvent::MouseButtonPress, {925, 381}, 500), {925, 381}, false);
    ExpectSeen(Deliver(QEvent::MouseButtonRelease, {925, 381}, 500), {925, 381}, false);
    Report(Motion, 926, 381, 510);
    ExpectSeen(Move({926, 381}, 510), {926, 381}, true);
}

// Two movements in one millisecond, to pixels that round to one logical pixel at a fractional
// scale, and a report that was sent for the window twice, by the pointer and by its device.
TEST_F(DevicePointerTest, ReportsOfOneMillisecondPairInTheirOrder) {
    Report(Motion, 928, 382, 700);
    Report(Motion, 929, 382, 700);
    Report(Press, 929, 382, 701);
    Report(Press, 929, 382, 701);
    ExpectSeen(Move({928, 382}, 700), {928, 382}, true);
    ExpectSeen(Move({929, 382}, 700), {929, 382}, true);
    ExpectSeen(Deliver(QEvent::MouseButtonPress, {929, 382}, 701), {929, 382}, false);
}

// Reports that Qt made no event of, while a modal box was open say, are passed over, however
// many there were.
TEST_F(DevicePointerTest, ReportsWithoutAnEventArePassedOver) {
    for (uint32_t t = 0; t < 200; ++t) Report(Motion, 100 + t % 7, 200, t);
    Report(Motion, 640, 200, 300);
    ExpectSeen(Move({640, 200}, 300), {640, 200}, true);
}

// Left of the window, while a press holds the pointer: Qt cuts the fraction off towards 0, the
// pointer is on the pixel to the left.
TEST_F(DevicePointerTest, APositionLeftOfTheWindowIsThePixelItLiesOn) {
    Report(Motion, -0.5, -10.25, 900);
    ExpectSeen(Move({0, -10}, 900), {-1, -11}, true);
    Report(Motion, 12.75, 3.5, 901);
    ExpectSeen(Move({12, 3}, 901), {12, 3}, true);
}

TEST_F(DevicePointerTest, AnEventWithoutItsReportIsNotPaired) {
    Report(Motion, 300, 300, 10, OtherWindow);   // another window's
    Report(Motion, 300, 300, 10, WindowId, 77);  // another extension's
    EXPECT_FALSE(Move({300, 300}, 10).has_value());
    Report(Motion, 300, 300, 20);
    EXPECT_FALSE(Move({300, 300}, 21).has_value()) << "another time";
    EXPECT_FALSE(Move({301, 300}, 20).has_value()) << "another place";
    ExpectSeen(Move({300, 300}, 20), {300, 300}, true);
}

// What the window paired last is not handed to a widget's event of another time or place.
TEST_F(DevicePointerTest, AWidgetEventOfItsOwnIsNotThePairedOne) {
    Report(Motion, 300, 300, 30);
    ASSERT_TRUE(Move({300, 300}, 30).has_value());
    const QPointF there = (QPointF(300, 300) / scale).toPoint();
    EXPECT_FALSE(pointer.Of(*MouseEvent(QEvent::MouseMove, there, 31)).has_value());
    EXPECT_FALSE(pointer.Of(*MouseEvent(QEvent::MouseMove, there + QPointF(3, 0), 30)).has_value());
}

// The extension's opcode is asked of the server no sooner than an extension event comes, and
// once; where the server has no such extension, nothing pairs.
TEST(DevicePointerOpcode, IsAskedForOnceWhenTheFirstExtensionEventComes) {
    QWindow window;
    int asked = 0;
    DevicePointer pointer(window, WindowId, [&] {
        ++asked;
        return -1;
    });
    xcb_motion_notify_event_t core{};
    core.response_type = XCB_MOTION_NOTIFY;
    pointer.nativeEventFilter("xcb_generic_event_t", &core, nullptr);
    EXPECT_EQ(asked, 0);
    xcb_input_motion_event_t e = XReport(XCB_INPUT_MOTION, 100, 100, 40);
    pointer.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    pointer.nativeEventFilter("xcb_generic_event_t", &e, nullptr);
    EXPECT_EQ(asked, 1);
    const auto move =
        MouseEvent(QEvent::MouseMove, QPointF(100, 100) / window.devicePixelRatio(), 40);
    QCoreApplication::sendEvent(&window, move.get());
    EXPECT_FALSE(pointer.Of(*move).has_value());
}

}  // namespace
}  // namespace pivra
