#include "Form1.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

#include "FormLabel.h"
#include "Geometry.h"
#include "ProgramIcon.h"
#include "ProtractorPicture.h"
#include "ScaledPicture.h"
#include "XConnection.h"

namespace pivra {

namespace {

constexpr int RestoredWidth = 4680, RestoredHeight = 3090;  // twips, client area
constexpr const char* Label4Text = "برمجة زلبرين كواستور - مدارس الفلبور الأهلية بدرنيك";

// At 96 dots per inch, the scale the twips are laid out for. DejaVu Sans Condensed holds
// "Label3" in its label at 24 points and the credit line on one line at the window's size, and
// has the Arabic letters itself; DejaVu Sans stands behind it.
QFont DesignFont(qreal points) {
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Both faces hold every letter the labels show, so no fallback face need be looked for.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(qRound(points * 96 / 72));
    font.setWeight(QFont::Normal);
    return font;
}

constexpr qreal WindowFontPoints = 9;  // the desktop's usual size for window text

struct LabelDesign {
    const char* text;
    int left, top, width, height;  // twips
    qreal points;                  // 0: the window's font
    Qt::Alignment alignment;
    QPalette::ColorRole background;  // NoRole: transparent
    QPalette::ColorRole foreground;
};

using enum QPalette::ColorRole;
// Left as on the screen, for Arabic too, which Qt would otherwise align to its leading edge.
constexpr Qt::Alignment LeftEdge = Qt::AlignLeft | Qt::AlignAbsolute;
// In the order the window creates them.
// clang-format off
const LabelDesign Label4Design{Label4Text, 360,  7320, 3855, 495, 0,    Qt::AlignHCenter, Button,      ButtonText};
const LabelDesign Label3Design{"Label3",   5160, 5520, 1455, 975, 24,   Qt::AlignHCenter, NoRole,      WindowText};
const LabelDesign Label2Design{"Label2",   9960, 5520, 2055, 615, 13.5, LeftEdge,         ToolTipBase, ButtonText};
const LabelDesign Label1Design{"Label1",   0,    120,  1935, 855, 24,   LeftEdge,         Button,      ButtonText};
// clang-format on

FormLabel* MakeLabel(const LabelDesign& design, QWidget* parent) {
    auto* label = new FormLabel(QString::fromUtf8(design.text), parent);
    label->setGeometry(Form1::FromTwips(design.left, design.top, design.width, design.height));
    if (design.points > 0) label->setFont(DesignFont(design.points));
    label->setAlignment(design.alignment | Qt::AlignTop);
    label->setForegroundRole(design.foreground);
    if (design.background != QPalette::NoRole) {
        label->setBackgroundRole(design.background);
        label->setAutoFillBackground(true);
    }
    return label;
}

}  // namespace

QRect Form1::FromTwips(int left, int top, int width, int height) {
    return QRect(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                 height / TwipsPerPixel);
}

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowIcon(ProgramIcon());
    setFont(DesignFont(WindowFontPoints));
    setBackgroundRole(QPalette::Button);  // button face beyond the picture
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);  // paintEvent covers every pixel itself
    resize(FromTwips(0, 0, RestoredWidth, RestoredHeight).size());

    picture_ = ProtractorPicture();
    drawing_ =
        std::make_unique<DrawingLayer>(QSize(PictureWidth, PictureHeight), devicePixelRatioF());

    labels_[3] = MakeLabel(Label4Design, this);
    // The hamza of الأهلية rises above the face's ascent, and Qt sets the ascent at the label's
    // top edge: a pixel of room above keeps it whole.
    labels_[3]->setContentsMargins(0, 1, 0, 0);
    labels_[2] = MakeLabel(Label3Design, this);
    labels_[1] = MakeLabel(Label2Design, this);
    labels_[0] = MakeLabel(Label1Design, this);

    layer_ = std::make_unique<QtFormsLayer>(
        *this, *drawing_, std::array<QLabel*, 4>{labels_[0], labels_[1], labels_[2], labels_[3]});
    handlers_ = std::make_unique<Handlers>(*layer_, state_);
}

Form1::~Form1() = default;

void Form1::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& shown = Shown();
    const QRect pictureArea(QPoint(0, 0), QSize(PictureWidth, PictureHeight));
    const QColor buttonFace = palette().color(QPalette::Button);
    // A rectangle at a time: where opaque labels cut the exposed area into a region, a clip of
    // one rectangle keeps the picture on the plain copy path.
    for (const QRect& exposed : event->region()) {
        painter.setClipRect(exposed);
        if (exposed.intersects(pictureArea)) painter.drawImage(QPointF(0, 0), shown);
        for (const QRect& r : QRegion(exposed) - QRegion(pictureArea))
            painter.fillRect(r, buttonFace);
        drawing_->Paint(painter, exposed);
    }
}

const QImage& Form1::Shown() {
    // Whole scales show each picture pixel as a block of screen pixels, exactly.
    const qreal scale = devicePixelRatioF();
    if (scale == std::floor(scale)) return picture_;
    if (scaled_.devicePixelRatio() != scale) scaled_ = ScaledByArea(picture_, scale);
    return scaled_;
}

void Form1::showEvent(QShowEvent* event) {
    // What follows stays done for the window's life, through hiding and minimising.
    if (!shown_) {
        shown_ = true;
        // Before the window can take a press, so that the first press is judged too.
        pointer_ = DevicePointer::For(*windowHandle());
        if (!pointer_) shownUnder_ = QCursor::pos();
        // An X window without a background shows whatever the screen held there until its first
        // paint, black on a bare server: it has the window's own colour as its background instead.
        if (xcb_connection_t* connection = XConnection()) {
            const uint32_t pixel = palette().color(QPalette::Button).rgb() & 0xFFFFFF;
            xcb_change_window_attributes(connection, xcb_window_t(winId()), XCB_CW_BACK_PIXEL,
                                         &pixel);
        }
        // While the window manager maps the window, the labels' faces are loaded for the first
        // paint, which would otherwise begin with them.
        QTimer::singleShot(0, this, [this] {
            for (const FormLabel* label : labels_) label->fontMetrics().ascent();
        });
    }
    QWidget::showEvent(event);
}

void Form1::ReportAndEnd(const RuntimeError& error) {
    ended_ = true;
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                    QStringLiteral("Run-time error '%1':\n\n%2")
                        .arg(error.number())
                        .arg(QString::fromUtf8(error.what())),
                    QMessageBox::Ok, this);
    box.exec();
    QCoreApplication::exit(1);
}

void Form1::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<DevicePointer::Seen> seen = pointer_ ? pointer_->Of(*event) : std::nullopt;
    if (!moved_) {
        // Until it has seen the pointer move, Qt precedes a press with a move of its own to it,
        // which is no movement. The X server tells a movement from a press; elsewhere a move to
        // where the pointer was when the window was shown is taken for Qt's own.
        const bool qtsOwn =
            seen ? !seen->moved : shownUnder_ && event->globalPosition().toPoint() == *shownUnder_;
        if (qtsOwn) return;
        moved_ = true;
    }
    const Qt::MouseButtons b = event->buttons();
    const Qt::KeyboardModifiers m = event->modifiers();
    const int16_t Button = (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
                           (b & Qt::MiddleButton ? 4 : 0);
    const int16_t Shift = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
                          (m & Qt::AltModifier ? 4 : 0);
    // At a scale factor Qt's position is rounded to a whole logical pixel; the server's is the
    // device pixel under the pointer.
    const QPointF at = seen ? QPointF(seen->device) / devicePixelRatioF() : event->position();
    float X = float(at.x() * TwipsPerPixel);
    float Y = float(at.y() * TwipsPerPixel);
    Deliver("MouseMove", [&] { handlers_->MouseMove(Button, Shift, X, Y); });
}

void Form1::mousePressEvent(QMouseEvent*) {
    pressed_ = true;
}

void Form1::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) Deliver("Click", [&] { handlers_->Click(); });
}

void Form1::mouseDoubleClickEvent(QMouseEvent*) {
    // The first press and release of a double-click gave Click; the second gives DblClick
    // and no further Click.
    pressed_ = false;
    Deliver("DblClick", [&] { handlers_->DblClick(); });
}

}  // namespace pivra
