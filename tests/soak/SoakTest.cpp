#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <random>

#include "Pointer.h"
#include "Watch.h"

namespace pivra::testing {
namespace {

constexpr int Movements = 100'000;
constexpr int Clicks = 3'000;
constexpr int PaintEvery = 8;  // events between two runs of the event loop
constexpr uint64_t Seed = 20240607;

// Where the pointer goes: the scale band and its edges, the whole window, the labels and
// their borders, beyond the window and far off any screen; at fractional positions, with
// some exactly half-way between pixels.
class Positions {
  public:
    Positions(QSize window, std::vector<QRect> labels)
        : window_(window), labels_(std::move(labels)), random_(Seed) {}

    QPointF Next() {
        QPointF p = Draw();
        if (Uniform(0, 1) < 0.1) p = QPointF(std::floor(p.x()) + 0.5, std::floor(p.y()) + 0.5);
        return p;
    }

  private:
    double Uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    double Far() { return (Uniform(0, 1) < 0.5 ? -1 : 1) * std::pow(10.0, Uniform(3, 8)); }
    QPointF Draw() {
        const double kind = Uniform(0, 1);
        if (kind < 0.35) {
            const double r = Uniform(280, 385);
            const double radians = Uniform(-0.15, std::numbers::pi + 0.15);
            return FromVertex(r, radians * 180 / std::numbers::pi);
        }
        if (kind < 0.70) return {Uniform(0, window_.width()), Uniform(0, window_.height())};
        if (kind < 0.85) {
            const QRect& l = labels_[std::uniform_int_distribution<size_t>(0, 3)(random_)];
            return {Uniform(l.left() - 8, l.right() + 8), Uniform(l.top() - 8, l.bottom() + 8)};
        }
        if (kind < 0.95) return {Uniform(-3000, 4000), Uniform(-3000, 4000)};
        return {Far(), Far()};
    }

    QSize window_;
    std::vector<QRect> labels_;
    std::mt19937_64 random_;
};

// Records the position of every movement that reaches the window itself.
class Reached : public QObject {
  public:
    std::optional<QPointF> movement;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            movement = static_cast<QMouseEvent*>(event)->position();
        return false;
    }
};

TEST(Soak, RandomPointerAndClicksOverAndBeyondTheWindow) {
    Form1 form;
    int moves = 0, clicks = 0, doubleClicks = 0;
    form.SetEventProbe([&](const char* handler) {
        const std::string h = handler;
        moves += h == "MouseMove";
        clicks += h == "Click";
        doubleClicks += h == "DblClick";
    });
    Reached reached;
    form.installEventFilter(&reached);
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ModalWatch boxes;

    const std::array<const FormLabel*, 4> labels = {form.Label1(), form.Label2(), form.Label3(),
                                                    form.Label4()};
    std::vector<QRect> areas;
    for (const FormLabel* l : labels) areas.push_back(l->geometry());
    Positions positions(form.size(), areas);
    std::mt19937_64 order(Seed + 1);
    RulesModel rules;

    // A shown label takes the pointer events over the part of it inside the window (Label2
    // reaches past the right edge of an 800-pixel screen); everywhere else, off the window
    // too, the window gets them. Qt places an event at its nearest whole pixel.
    auto onShownLabel = [&](QPointF p) {
        const QPoint pixel = p.toPoint();
        if (!form.rect().contains(pixel)) return false;
        for (int i = 0; i < 4; ++i) {
            if ((i == 3 || rules.shown) && areas[size_t(i)].contains(pixel)) return true;
        }
        return false;
    };

    long residentAfterWarmUp = 0;
    int movesSent = 0, clicksSent = 0, routedWrongly = 0, disagreements = 0;
    std::string firstDisagreement;
    for (int event = 0; movesSent < Movements || clicksSent < Clicks; ++event) {
        const QPointF p = positions.Next();
        const bool click = clicksSent < Clicks &&
                           (movesSent == Movements ||
                            std::uniform_int_distribution<int>(0, Movements / Clicks)(order) == 0);
        const bool toWindow = !onShownLabel(p);
        if (click) {
            const int before = clicks;
            ClickAt(form, p);
            ++clicksSent;
            const bool expected = toWindow && form.rect().contains(p.toPoint());
            if (expected) rules.Click();
            routedWrongly += (clicks - before == 1) != expected;
        } else {
            const int before = moves;
            reached.movement.reset();
            PointerTo(form, p);
            ++movesSent;
            if (reached.movement) {
                rules.Move(Twips(reached.movement->x()), Twips(reached.movement->y()));
            }
            routedWrongly +=
                (moves - before == 1) != toWindow || reached.movement.has_value() != toWindow;
        }
        const std::string differs = Disagreement(form, rules);
        if (!differs.empty() && disagreements++ == 0)
            firstDisagreement = "event " + std::to_string(event) + " at (" + std::to_string(p.x()) +
                                ", " + std::to_string(p.y()) + "): " + differs;
        if (event % PaintEvery == 0) QCoreApplication::processEvents();
        if (event == 1000) residentAfterWarmUp = ResidentBytes();
    }
    QCoreApplication::processEvents();
    const long residentAtEnd = ResidentBytes();

    EXPECT_EQ(disagreements, 0) << "first: " << firstDisagreement;
    EXPECT_EQ(routedWrongly, 0) << "events that reached a handler they should not have, or "
                                   "missed one they should have reached";
    EXPECT_EQ(doubleClicks, 0);
    EXPECT_TRUE(boxes.seen.empty()) << "a box opened: " << boxes.seen.front();
    // The run must have measured, not just wandered: readings shown, clicks marked.
    EXPECT_GT(moves, Movements / 2);
    EXPECT_GT(clicks, Clicks / 4);
    EXPECT_NE(rules.label1, "Label1");
    // The drawing keeps regions of the pixels drawn since the last erase, and every click
    // erases before it marks, so it holds at most the base ray and one mark; the labels hold
    // one text each. Nothing should grow with the number of events. The slack allows for the
    // allocator keeping freed blocks and for caches Qt fills on first use (glyphs of texts not
    // yet shown); the allocator's smallest block is 32 bytes, so leaking even one block an
    // event would add some 3 MB.
    EXPECT_LE(residentAtEnd, residentAfterWarmUp + 1024 * 1024)
        << "resident memory grew from " << residentAfterWarmUp << " to " << residentAtEnd
        << " bytes";
}

}  // namespace
}  // namespace pivra::testing
