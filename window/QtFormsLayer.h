#pragma once

#include <array>
#include <string>

#include "FormsLayer.h"

class QLabel;
class QWidget;

namespace pivra {

class DrawingLayer;

// The forms layer on Qt: draws into the window's drawing layer and repaints only what a
// call changed, sets the labels' texts and shown states, and shows the message box.
class QtFormsLayer : public FormsLayer {
  public:
    QtFormsLayer(QWidget& window, DrawingLayer& drawing, std::array<QLabel*, 4> labels);

    int Cls() override;
    int Line(int flags, float x1, float y1, float x2, float y2, int32_t colour) override;
    int Circle(int flags, float x, float y, float radius, int32_t colour, float start, float end,
               float aspect) override;
    int SetCaption(LabelId label, std::string_view text) override;
    int SetVisible(LabelId label, int16_t visible) override;
    int MsgBox(const Value& prompt, int buttons, const Value& title, const Value& helpFile,
               const Value& context) override;

    // Shown states take effect here, once a handler has returned: a label hidden and shown
    // again within one call is not repainted for it.
    void Settle();

  private:
    QLabel* label(LabelId id) const { return labels_[static_cast<int>(id) - 1]; }

    QWidget& window_;
    DrawingLayer& drawing_;
    std::array<QLabel*, 4> labels_;
    std::array<bool, 4> shown_{};
    std::array<std::string, 4> captions_;
};

}  // namespace pivra
