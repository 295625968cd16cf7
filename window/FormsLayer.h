#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "RuntimeError.h"
#include "Value.h"

namespace pivra {

enum class LabelId { Label1 = 1, Label2, Label3, Label4 };

// What passes between the handlers and the forms run time that hosts them: drawing on the
// window, its labels and the message box. Positions and lengths are twips. Every call that
// reports a status returns it: zero and positive pass, negative fails.
class FormsLayer {
  public:
    // Flag words of the drawing calls: which optional arguments are given.
    static constexpr int LineSegment = 0x06;  // first point and colour
    static constexpr int LineBox = 0x16;      // the same, plus the box option
    static constexpr int CircleArc = 0xC2;    // colour, start and end; no aspect ratio
    static constexpr int16_t True = -1;
    static constexpr int16_t False = 0;

    virtual ~FormsLayer() = default;

    virtual int Cls() = 0;  // erase all run-time drawing; the picture stays
    virtual int Line(int flags, float x1, float y1, float x2, float y2, int32_t colour) = 0;
    // Arc from start to end, radians counter-clockwise on screen from the rightward direction.
    virtual int Circle(int flags, float x, float y, float radius, int32_t colour, float start,
                       float end, float aspect) = 0;
    virtual int SetCaption(LabelId label, std::string_view text) = 0;
    virtual int SetVisible(LabelId label, int16_t visible) = 0;
    // A modal box with an OK button, titled with the application title when the title is left
    // out. Returns the button pressed, or a negative status.
    virtual int MsgBox(const Value& prompt, int buttons, const Value& title, const Value& helpFile,
                       const Value& context) = 0;
};

// RGB colour packing: red in the low byte.
constexpr int32_t RGB(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

// A negative status raises the run-time error of the failing operation.
int Checked(int status, const char* operation);

// The handlers' view of the window: the forms layer's calls with their statuses checked.
class Form {
  public:
    class Label {
      public:
        Label(FormsLayer& layer, LabelId id) : layer_(layer), id_(id) {}
        void Caption(std::string_view text) { Checked(layer_.SetCaption(id_, text), "Caption"); }
        void Visible(bool visible) {
            Checked(layer_.SetVisible(id_, visible ? FormsLayer::True : FormsLayer::False),
                    "Visible");
        }

      private:
        FormsLayer& layer_;
        LabelId id_;
    };

    explicit Form(FormsLayer& layer) : layer_(layer) {}

    void Cls() { Checked(layer_.Cls(), "Cls"); }
    void Line(float x1, float y1, float x2, float y2, int32_t colour) {
        Checked(layer_.Line(FormsLayer::LineSegment, x1, y1, x2, y2, colour), "Line");
    }
    void LineBox(float x1, float y1, float x2, float y2, int32_t colour) {
        Checked(layer_.Line(FormsLayer::LineBox, x1, y1, x2, y2, colour), "Line");
    }
    void Circle(float x, float y, float radius, int32_t colour, float start, float end) {
        Checked(layer_.Circle(FormsLayer::CircleArc, x, y, radius, colour, start, end, 0.0f),
                "Circle");
    }
    int MsgBox(const Value& prompt, int buttons, const Value& title, const Value& helpFile,
               const Value& context) {
        return Checked(layer_.MsgBox(prompt, buttons, title, helpFile, context), "MsgBox");
    }

    Label Label1() { return {layer_, LabelId::Label1}; }
    Label Label2() { return {layer_, LabelId::Label2}; }
    Label Label3() { return {layer_, LabelId::Label3}; }

  private:
    FormsLayer& layer_;
};

}  // namespace pivra
