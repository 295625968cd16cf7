/*
 * Carries the handlers' forms-layer calls out on a Qt window, converting twips to pixels and
 * packed RGB to colours before drawing into the drawing layer and repainting just the area it
 * reports back. Calls with flags, coordinates or message-box arguments it does not accept return
 * -1 and change nothing. Captions reach the labels at once, but SetVisible only records the wanted
 * state, which Settle later applies to the widgets. The constructor copies each label's current
 * text and shown state, so later calls compare against what is on screen.
 */
#include "QtFormsLayer.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "DrawingLayer.h"
#include "Geometry.h"

namespace pivra {

namespace {

constexpr int Failed = -1;
constexpr int OkPressed = 1;

QPointF Pixels(float x, float y) {
    // Twips are converted by dividing by TwipsPerPixel, in floating point so fractional pixels
    // survive.
    return {x / qreal(TwipsPerPixel), y / qreal(TwipsPerPixel)};
}

QColor Colour(int32_t rgb) {
    // Unpacks the RGB layout, with red in the low byte and blue in the third.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

bool Finite(std::initializer_list<float> values) {
    for (float v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

QtFormsLayer::QtFormsLayer(QWidget& window, DrawingLayer& drawing, std::array<QLabel*, 4> labels)
    : window_(window), drawing_(drawing), labels_(labels) {
    for (int i = 0; i < 4; ++i) {
        // Starting from the widgets' real state keeps Settle from touching labels that no call has
        // changed.
        shown_[i] = !labels_[i]->isHidden();
        captions_[i] = labels_[i]->text().toStdString();
    }
}

int QtFormsLayer::Cls() {
    window_.update(drawing_.Clear());
    return 0;
}

int QtFormsLayer::Line(int flags, float x1, float y1, float x2, float y2, int32_t colour) {
    // Only the plain segment and the box are drawn; NaN or infinite coordinates are refused before
    // any drawing.
    if ((flags != LineSegment && flags != LineBox) || !Finite({x1, y1, x2, y2})) return Failed;
    const QPointF from = Pixels(x1, y1), to = Pixels(x2, y2);
    window_.update(flags == LineBox ? drawing_.Box(from, to, Colour(colour))
                                    : drawing_.Segment(from, to, Colour(colour)));
    return 0;
}

int QtFormsLayer::Circle(int flags, float x, float y, float radius, int32_t colour, float start,
                         float end, float /*aspect*/) {
    // A negative radius is refused along with other flags and non-finite values; the aspect ratio
    // is never read.
    if (flags != CircleArc || !Finite({x, y, radius, start, end}) || radius < 0) return Failed;
    // Counter-clockwise from start to end; an end at or before the start goes on round.
    constexpr double turn = 2 * std::numbers::pi;
    // The sweep is brought into (0, 2π]: start 0 and end 0 give 0, raised to a full circle; start
    // 1 and end 0.5 give -0.5, raised to 2π - 0.5.
    double sweep = double(end) - double(start);
    while (sweep <= 0) sweep += turn;
    while (sweep > turn) sweep -= turn;
    const qreal toDegrees = 180.0 / std::numbers::pi;
    window_.update(drawing_.Arc(Pixels(x, y), radius / qreal(TwipsPerPixel), start * toDegrees,
                                sweep * toDegrees, Colour(colour)));
    return 0;
}

int QtFormsLayer::SetCaption(LabelId id, std::string_view text) {
    // LabelId values start at 1, so Label1 maps to slot 0.
    std::string& caption = captions_[static_cast<int>(id) - 1];
    // Setting the same text again skips setText, so repeated identical captions from MouseMove
    // cause no relayout or repaint.
    if (caption != text) {
        caption = text;
        label(id)->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    return 0;
}

int QtFormsLayer::SetVisible(LabelId id, int16_t visible) {
    // Only recorded; the widget changes when Settle runs.
    shown_[static_cast<int>(id) - 1] = visible != False;
    return 0;
}

void QtFormsLayer::Settle() {
    for (int i = 0; i < 4; ++i) {
        // isHidden() equal to the wanted shown state means the widget disagrees with it, and only
        // then is setVisible called.
        if (labels_[i]->isHidden() == shown_[i]) labels_[i]->setVisible(shown_[i]);
    }
}

int QtFormsLayer::MsgBox(const Value& prompt, int buttons, const Value& title,
                         const Value& helpFile, const Value& context) {
    if (buttons != 0) return Failed;  // only the OK box is ever asked for
    // The help file and context must both be Error-tagged values, otherwise the call fails before
    // any box appears.
    if (helpFile.tag() != Value::Tag::Error || context.tag() != Value::Tag::Error) return Failed;
    QString caption = QCoreApplication::applicationName();
    QString text;
    try {
        // A prompt or title that cannot become text throws RuntimeError, which is turned into a
        // failed status here.
        if (title.tag() != Value::Tag::Error) caption = QString::fromStdString(title.ToText());
        text = QString::fromStdString(prompt.ToText());
    } catch (const RuntimeError&) {
        return Failed;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, &window_);
    // exec blocks until the box closes, and application modality stops input to every other window
    // meanwhile.
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Ok)->setIcon(QIcon());  // a plain OK, whatever the style adds
    box.exec();
    return OkPressed;
}

}  // namespace pivra
