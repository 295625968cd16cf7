#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "DevicePointer.h"
#include "DrawingLayer.h"
#include "Handlers.h"
#include "Module1.h"
#include "QtFormsLayer.h"

namespace pivra {

class FormLabel;

// The program's one window: the protractor picture at its own size in the top-left corner,
// the run-time drawing above it, four labels, and the pointer events that reach the handlers.
class Form1 : public QWidget {
    Q_OBJECT

  public:
    static constexpr const char* Caption =
        "This program is programmed by Zelbrin quastor (555010203040)";

    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    FormLabel* Label1() const { return labels_[0]; }
    FormLabel* Label2() const { return labels_[1]; }
    FormLabel* Label3() const { return labels_[2]; }
    FormLabel* Label4() const { return labels_[3]; }
    const Module1& state() const { return state_; }
    const DrawingLayer& drawing() const { return *drawing_; }
    Handlers& handlers() { return *handlers_; }

    // Position and size in twips, as the window is designed.
    static QRect FromTwips(int left, int top, int width, int height);

    // Runs a handler as the handler of an event: a run-time error it lets out is reported in
    // the error box and ends the program.
    template <class Handler>
    void Dispatch(Handler&& handler) {
        if (ended_) return;
        try {
            handler();
            layer_->Settle();
        } catch (const RuntimeError& error) {
            layer_->Settle();
            ReportAndEnd(error);
        }
    }

    // Lets a test see which handler each pointer event reaches ("MouseMove", "Click",
    // "DblClick").
    void SetEventProbe(std::function<void(const char* handler)> probe) {
        probe_ = std::move(probe);
    }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // A pointer event reaching its handler.
    template <class Handler>
    void Deliver(const char* name, Handler&& handler) {
        if (probe_) probe_(name);
        Dispatch(std::forward<Handler>(handler));
    }
    void ReportAndEnd(const RuntimeError& error);
    // The picture as the screen's scale shows it.
    const QImage& Shown();

    QImage picture_;
    QImage scaled_;  // the picture at the last fractional scale it was shown at
    std::unique_ptr<DrawingLayer> drawing_;
    std::array<FormLabel*, 4> labels_{};
    Module1 state_;
    std::unique_ptr<QtFormsLayer> layer_;
    std::unique_ptr<Handlers> handlers_;
    std::function<void(const char*)> probe_;
    bool pressed_ = false;  // a press on the window's own surface awaits its release
    bool moved_ = false;    // a movement has reached the window
    // What the X server reports of the pointer; null elsewhere.
    std::unique_ptr<DevicePointer> pointer_;
    // Where no server tells movements from presses: where the pointer was, on the screen, when
    // the window was first shown.
    std::optional<QPoint> shownUnder_;
    bool shown_ = false;
    bool ended_ = false;
};

}  // namespace pivra
