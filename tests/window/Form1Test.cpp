#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <vector>

#include "Form1.h"
#include "FormLabel.h"
#include "Pointer.h"
#include "ReadingRule.h"
#include "RedPixels.h"
#include "Texts.h"
#include "Watching.h"

namespace pivra {
namespace {

using testing::CreditText;
using testing::EventCounter;
using testing::FromVertex;
using testing::Label4Text;
using testing::RedAt;
using testing::Twips;

// The window shown on the offscreen platform, driven through its QWindow so that Qt routes
// each event to the widget under the pointer, labels included.
class Form1Test : public ::testing::Test {
  protected:
    void SetUp() override {
        form.SetEventProbe([this](const char* handler) { reached.emplace_back(handler); });
        // As big as a maximised window on a real screen; the offscreen one is small.
        form.resize(1000, 650);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override {
        // Qt passes on no move to the spot of the last pointer event, so the next test's
        // first move would be lost if it went where this test ended: end where none points.
        Move({form.width() - 1, form.height() - 1});
    }
    QWindow* window() { return form.windowHandle(); }
    void Move(QPoint p) { QTest::mouseMove(window(), p); }
    void Click(QPoint p) { QTest::mouseClick(window(), Qt::LeftButton, {}, p); }
    QImage Shot() { return form.grab().toImage(); }

    // Runs f once the next modal box is open, then closes that box; records what it showed.
    struct BoxSeen {
        bool opened = false;
        QString title, text;
        int buttons = 0;
        bool buttonIcon = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    void WhenBoxOpens(BoxSeen& seen, std::function<void(QMessageBox*)> close,
                      std::function<void()> whileOpen = {}) {
        QTimer::singleShot(50, [&seen, close, whileOpen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            seen.opened = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.buttons = int(box->buttons().size());
            seen.icon = box->icon();
            seen.buttonIcon = !box->buttons().isEmpty() && !box->buttons()[0]->icon().isNull();
            if (whileOpen) whileOpen();
            close(box);
        });
    }

    Form1 form;
    std::vector<std::string> reached;
};

TEST_F(Form1Test, WindowAsDesigned) {
    EXPECT_EQ(form.windowTitle(), CreditText);
    EXPECT_EQ(form.windowTitle().size(), 60);
    EXPECT_EQ(QApplication::applicationName(), "Pivra");
    const Form1 restored;
    EXPECT_EQ(restored.size(), QSize(312, 206));  // restored client area, 4680 by 3090 twips
    EXPECT_EQ(form.focusPolicy(), Qt::NoFocus);
    // The program's icon, in both of its sizes.
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16))) << sizes.size();
    EXPECT_TRUE(sizes.contains(QSize(32, 32))) << sizes.size();
}

TEST_F(Form1Test, LabelsAsDesigned) {
    using enum QPalette::ColorRole;
    constexpr Qt::Alignment LeftEdge = Qt::AlignLeft | Qt::AlignAbsolute;
    struct Design {
        FormLabel* label;
        QRect pixels;
        const char* text;
        int fontPixels;  // 0: the window's font
        Qt::Alignment horizontal;
        QPalette::ColorRole background;  // NoRole: not opaque
        QPalette::ColorRole foreground;
    };
    const Design designs[] = {
        {form.Label1(), {0, 8, 129, 57}, "Label1", 32, LeftEdge, Button, ButtonText},
        {form.Label2(), {664, 368, 137, 41}, "Label2", 18, LeftEdge, ToolTipBase, ButtonText},
        {form.Label3(), {344, 368, 97, 65}, "Label3", 32, Qt::AlignHCenter, NoRole, WindowText},
        {form.Label4(), {24, 488, 257, 33}, Label4Text, 0, Qt::AlignHCenter, Button, ButtonText},
    };
    for (const Design& d : designs) {
        SCOPED_TRACE(d.text);
        EXPECT_EQ(d.label->geometry(), d.pixels);
        EXPECT_EQ(d.label->text(), QString::fromUtf8(d.text));
        EXPECT_TRUE(d.label->isVisible());
        if (d.fontPixels) {
            EXPECT_EQ(d.label->font().pixelSize(), d.fontPixels);
        } else {
            EXPECT_EQ(d.label->font(), form.font());
        }
        EXPECT_FALSE(d.label->font().bold());
        EXPECT_FALSE(d.label->font().italic());
        EXPECT_EQ(d.label->alignment() & Qt::AlignHorizontal_Mask, d.horizontal);
        EXPECT_TRUE(d.label->alignment() & Qt::AlignTop);
        EXPECT_TRUE(d.label->wordWrap());
        const bool opaque = d.background != NoRole;
        EXPECT_EQ(d.label->autoFillBackground(), opaque);
        if (opaque) {
            EXPECT_EQ(d.label->backgroundRole(), d.background);
        }
        EXPECT_EQ(d.label->foregroundRole(), d.foreground);
    }
    // Created in the order Label4, Label3, Label2, Label1.
    std::vector<QObject*> order;
    for (QObject* child : form.children())
        if (qobject_cast<FormLabel*>(child)) order.push_back(child);
    const std::vector<QObject*> expected = {form.Label4(), form.Label3(), form.Label2(),
                                            form.Label1()};
    EXPECT_EQ(order, expected);
}

// A left-aligned label keeps its Arabic text at its left edge, as it does Latin text.
TEST_F(Form1Test, ArabicInALeftAlignedLabelStartsAtItsLeftEdge) {
    Move(FromVertex(340, 30).toPoint());
    ASSERT_EQ(form.Label2()->text(), QString::fromUtf8("نقطة بداية القياس"));
    const QImage label = form.Label2()->grab().toImage();
    int left = label.width(), right = -1;
    for (int y = 0; y < label.height(); ++y) {
        for (int x = 0; x < label.width(); ++x) {
            if (qGray(label.pixel(x, y)) > 100) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    ASSERT_GE(right, 0) << "no text drawn";
    EXPECT_LE(left, 3);
    EXPECT_LT(right, label.width() - 8) << "the text is pushed to the right edge";
}

// Every text a label shows stands whole on one line within the label, in the label's own face:
// the design-time texts, the credit line and every reading.
TEST_F(Form1Test, EveryTextFitsItsLabelOnOneLine) {
    auto fits = [](const FormLabel* label, const QString& text) {
        const QFontMetricsF metrics(label->font());
        const QRectF room = label->contentsRect();
        const QRectF laidOut =
            metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
        for (const char32_t c : text.toUcs4())
            if (!metrics.inFontUcs4(c)) return false;  // no face stands in for another
        return metrics.horizontalAdvance(text) <= room.width() &&
               metrics.boundingRect(text).width() <= room.width() &&
               laidOut.height() <= metrics.height() + 1 && laidOut.height() <= room.height();
    };
    for (const FormLabel* label : {form.Label1(), form.Label2(), form.Label3(), form.Label4()})
        EXPECT_TRUE(fits(label, label->text())) << label->text().toStdString();
    EXPECT_TRUE(fits(form.Label2(), QString::fromUtf8("نقطة بداية القياس")));
    for (int reading = 1; reading <= 180; ++reading) {
        EXPECT_TRUE(fits(form.Label1(), QString::number(reading))) << reading;
        EXPECT_TRUE(fits(form.Label3(), QString::number(reading))) << reading;
    }
}

TEST_F(Form1Test, AtStartNothingIsDrawnAndTheDesignTextsShow) {
    const QImage shot = Shot();
    for (int x = 392; x < 720; x += 8) ASSERT_FALSE(RedAt(shot, {x + 0.5, 356.5})) << x;
    EXPECT_TRUE(form.state().PointerX.IsEmpty());
    for (FormLabel* l : {form.Label1(), form.Label2(), form.Label3(), form.Label4()})
        EXPECT_TRUE(l->isVisible());
}

TEST_F(Form1Test, AMovementInTheZoneShowsTheReadingAndDrawsTheBaseRay) {
    Move(FromVertex(330, 60).toPoint());  // (555, 71)
    EXPECT_EQ(reached, std::vector<std::string>{"MouseMove"});
    EXPECT_EQ(form.Label1()->text(), "60");
    EXPECT_EQ(form.Label2()->text(), QString::fromUtf8("نقطة بداية القياس"));
    EXPECT_TRUE(form.Label1()->isVisible() && form.Label2()->isVisible() &&
                form.Label3()->isVisible());
    EXPECT_EQ(form.state().PointerX.ToSingle(), Twips(555));
    const QImage shot = Shot();
    for (int x = 400; x <= 720; x += 20) EXPECT_TRUE(RedAt(shot, {x + 0.5, 356.5})) << x;

    Move({600, 200});  // 262 pixels from the vertex: off the band
    EXPECT_FALSE(form.Label1()->isVisible() || form.Label2()->isVisible() ||
                 form.Label3()->isVisible());
    EXPECT_EQ(form.Label1()->text(), "60");
    EXPECT_EQ(form.state().Reading, 60);
}

TEST_F(Form1Test, ShownLabelsTakeThePointerAndHiddenOnesDoNot) {
    Move({50, 30});  // over Label1, shown since the start
    Click({50, 30});
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(form.state().PointerX.IsEmpty());

    Move({600, 200});  // the window's own surface: hides the labels
    Move({50, 30});    // Label1 is hidden now: the window gets it
    EXPECT_EQ(form.state().PointerX.ToSingle(), 750.0f);
    EXPECT_EQ(reached.size(), 2u);

    // Label4 is always shown: nothing there reaches a handler.
    reached.clear();
    Move({100, 500});
    Click({100, 500});
    QTest::mouseDClick(window(), Qt::LeftButton, {}, {100, 500});
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(form.state().PointerX.ToSingle(), 750.0f);
    EXPECT_EQ(form.Label3()->text(), "Label3");
}

TEST_F(Form1Test, AClickMarksTheReadingWithRayAndArc) {
    const QPoint pointer = FromVertex(330, 60).toPoint();
    Move(pointer);
    Click(pointer);
    EXPECT_EQ(reached, (std::vector<std::string>{"MouseMove", "Click"}));
    EXPECT_EQ(form.Label3()->text(), "60");
    const QImage shot = Shot();
    for (double d : {60.0, 150.0, 250.0, 300.0})
        EXPECT_TRUE(RedAt(shot, FromVertex(d, 59.99))) << d;
    for (double deg : {10.0, 30.0, 50.0}) EXPECT_TRUE(RedAt(shot, FromVertex(33.33, deg))) << deg;
    for (double deg : {75.0, 100.0, 135.0, 170.0})
        EXPECT_FALSE(RedAt(shot, FromVertex(33.33, deg))) << deg;

    // A click after a movement off the zone leaves only the base ray.
    Move({600, 200});
    Click({600, 200});
    const QImage after = Shot();
    EXPECT_TRUE(RedAt(after, {500.5, 356.5}));
    EXPECT_FALSE(RedAt(after, FromVertex(150, 60)));
    EXPECT_FALSE(RedAt(after, FromVertex(33.33, 30)));
    EXPECT_EQ(form.Label3()->text(), "60");  // the last reading, written while hidden
    EXPECT_FALSE(form.Label3()->isVisible());
}

TEST_F(Form1Test, AReadingOfNinetyIsMarkedWithTheSquare) {
    Move({390, 30});
    ASSERT_EQ(form.Label1()->text(), "90");
    Click({390, 30});
    const QImage shot = Shot();
    EXPECT_TRUE(RedAt(shot, {406, 323.5}));             // top of the square
    EXPECT_TRUE(RedAt(shot, {423.5, 340}));             // its right side
    EXPECT_TRUE(RedAt(shot, {390.5, 150}));             // the pointer ray, straight up
    EXPECT_FALSE(RedAt(shot, FromVertex(33.33, 135)));  // no arc
    EXPECT_FALSE(RedAt(shot, {413.5, 333.5}));          // no fill
    EXPECT_EQ(form.Label3()->text(), "90");
}

TEST_F(Form1Test, MarksStayWhileThePointerMovesAndSurviveARepaint) {
    const QPoint pointer = FromVertex(320, 135).toPoint();
    Move(pointer);
    Click(pointer);
    const QPoint last = FromVertex(340, 20).toPoint();
    Move(last);
    form.hide();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.repaint();
    const QImage shot = Shot();
    EXPECT_TRUE(RedAt(shot, FromVertex(200, 134.9)));
    EXPECT_TRUE(RedAt(shot, FromVertex(33.33, 100)));
    EXPECT_EQ(form.Label3()->text(), "135");
    EXPECT_EQ(form.Label1()->text().toInt(), ReadingAt(Twips(last.x()), Twips(last.y())));
}

TEST_F(Form1Test, DoubleClickGivesClickThenDblClickAndTheCreditBox) {
    for (auto close : std::vector<std::function<void(QMessageBox*)>>{
             [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Return); },
             [](QMessageBox* b) { b->button(QMessageBox::Ok)->click(); },
             [](QMessageBox* b) { QTest::keyClick(b, Qt::Key_Escape); },
             [](QMessageBox* b) { b->close(); }}) {
        Move({600, 200});
        reached.clear();
        BoxSeen seen;
        bool inputBlocked = false;
        WhenBoxOpens(seen, close, [&] {
            // Modal: the window takes no pointer input while the box is open.
            Move(FromVertex(330, 45).toPoint());
            Click(FromVertex(330, 45).toPoint());
            inputBlocked = form.state().PointerX.ToSingle() == 9000.0f && reached.size() == 2;
        });
        QTest::mouseDClick(window(), Qt::LeftButton, {}, {600, 200});
        EXPECT_TRUE(seen.opened);
        EXPECT_EQ(reached, (std::vector<std::string>{"Click", "DblClick"}));
        EXPECT_EQ(seen.title, "Pivra");
        EXPECT_EQ(seen.text, CreditText);
        EXPECT_EQ(seen.buttons, 1);
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_FALSE(seen.buttonIcon);
        EXPECT_TRUE(inputBlocked);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(form.Label3()->text(), "0");  // the Click of the double-click
    }
}

TEST_F(Form1Test, DoubleClickOnAShownLabelOpensNoBox) {
    BoxSeen seen;
    WhenBoxOpens(seen, [](QMessageBox* b) { b->close(); });
    QTest::mouseDClick(window(), Qt::LeftButton, {}, {50, 30});
    QTest::qWait(100);
    EXPECT_FALSE(seen.opened);
    EXPECT_TRUE(reached.empty());
}

TEST_F(Form1Test, ARunTimeErrorInAnUntrappedHandlerIsReportedAndEndsTheProgram) {
    BoxSeen seen;
    WhenBoxOpens(seen, [](QMessageBox* b) { b->close(); });
    QTimer::singleShot(0,
                       [&] { form.Dispatch([] { throw RuntimeError(RuntimeError::Overflow); }); });
    const int status = QApplication::exec();
    EXPECT_NE(status, 0);
    EXPECT_TRUE(seen.opened);
    EXPECT_EQ(seen.title, "Pivra");
    EXPECT_EQ(seen.text, "Run-time error '6':\n\nOverflow");
    // Nothing runs after the end.
    Move(FromVertex(330, 45).toPoint());
    EXPECT_TRUE(form.state().PointerX.IsEmpty());
}

TEST_F(Form1Test, DrawingLayerCostsTheSameAfterManyMovements) {
    Move(FromVertex(330, 10).toPoint());
    const int held = form.drawing().RectCount();
    ASSERT_GT(held, 0);
    for (int i = 0; i < 5000; ++i) Move(FromVertex(300 + i % 60, i % 180).toPoint());
    EXPECT_EQ(form.drawing().RectCount(), held);  // the base ray again and again
    Click(FromVertex(330, 10).toPoint());
    const int marked = form.drawing().RectCount();
    for (int i = 0; i < 200; ++i) Click(FromVertex(330, 10).toPoint());
    EXPECT_EQ(form.drawing().RectCount(), marked);
}

// Started with the pointer resting on it, the window takes a click there as a click with no
// movement before it. Qt, which last saw the pointer elsewhere, precedes the press with a move
// to it: that move must reach no handler.
TEST(Form1AtStart, AClickWhereThePointerRestsIsNoMovement) {
    QWidget elsewhere;  // where Qt last saw the pointer
    elsewhere.setGeometry(1200, 700, 50, 50);
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));

    Form1 form;
    form.setGeometry(100, 80, 1000, 650);
    const QPoint resting(390, 270);  // on the window's own surface, off the scale band
    QCursor::setPos(form.geometry().topLeft() + resting);
    QCoreApplication::processEvents();
    QTest::mouseMove(elsewhere.windowHandle(), {25, 25});
    std::vector<std::string> reached;
    form.SetEventProbe([&](const char* handler) { reached.emplace_back(handler); });
    EventCounter moves(QEvent::MouseMove);
    moves.Watch(form);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, resting);
    ASSERT_EQ(moves.count, 1) << "Qt did not precede the press with a move";
    EXPECT_EQ(reached, std::vector<std::string>{"Click"});
    EXPECT_TRUE(form.state().PointerX.IsEmpty());
    for (FormLabel* l : {form.Label1(), form.Label2(), form.Label3()}) EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(form.Label1()->text(), "Label1");
    EXPECT_EQ(form.Label2()->text(), "Label2");
    EXPECT_EQ(form.Label3()->text(), "0");
    const QImage shot = form.grab().toImage();
    for (int x = 400; x <= 720; x += 40) EXPECT_TRUE(RedAt(shot, {x + 0.5, 356.5})) << x;

    // The first real movement reaches the window as any movement does.
    QTest::mouseMove(form.windowHandle(), resting + QPoint(1, 0));
    EXPECT_EQ(reached, (std::vector<std::string>{"Click", "MouseMove"}));
    EXPECT_FALSE(form.Label1()->isVisible());
}

}  // namespace
}  // namespace pivra
