#include "DevicePointer.h"

#include <xcb/xcbext.h>
#include <xcb/xinput.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <cmath>

#include "XConnection.h"

namespace pivra {

namespace {

// The whole device pixel Qt takes from a 16.16 position: it cuts the fraction off towards 0.
int QtPixel(int32_t fixed) {
    return int(double(fixed) / 0x10000);
}

// The device pixel the position lies on.
int Pixel(int32_t fixed) {
    return int(std::floor(double(fixed) / 0x10000));
}

}  // namespace

std::unique_ptr<DevicePointer> DevicePointer::For(QWindow& window) {
    xcb_connection_t* connection = XConnection();
    if (!connection) return nullptr;
    // Qt keeps its answer to itself. Asked now and read when the first extension event comes,
    // long after the server has answered, the question costs the start no wait; and naming the
    // extension here, not through its library, loads no library more.
    static xcb_extension_t XInput{"XInputExtension", 0};
    xcb_prefetch_extension_data(connection, &XInput);
    return std::make_unique<DevicePointer>(window, uint32_t(window.winId()), [connection] {
        const xcb_query_extension_reply_t* reply = xcb_get_extension_data(connection, &XInput);
        return reply && reply->present ? int(reply->major_opcode) : -1;
    });
}

DevicePointer::DevicePointer(QWindow& window, uint32_t id, std::function<int()> xinput)
    : window_(&window), id_(id), askXInput_(std::move(xinput)) {
    window.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DevicePointer::~DevicePointer() {
    if (window_) window_->removeEventFilter(this);
}

bool DevicePointer::nativeEventFilter(const QByteArray&, void* message, qintptr*) {
    const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_GE_GENERIC) return false;
    if (!xinput_) xinput_ = askXInput_();
    if (event->extension != *xinput_) return false;
    switch (event->event_type) {
        case XCB_INPUT_MOTION:
        case XCB_INPUT_BUTTON_PRESS:
        case XCB_INPUT_BUTTON_RELEASE: {
            // Motion, press and release share one layout.
            const auto* device = static_cast<const xcb_input_motion_event_t*>(message);
            if (device->event == id_) {
                Keep({device->time, device->event_x, device->event_y,
                      event->event_type == XCB_INPUT_MOTION});
            }
            break;
        }
        default:
            break;
    }
    return false;
}

void DevicePointer::Keep(const Report& report) {
    // Reports that Qt turns into no event of the window's, while a modal box is open say, are
    // only ever dropped from the front: the oldest goes when there is no room.
    if (count_ == Kept) {
        first_ = (first_ + 1) % Kept;
        --count_;
    }
    reports_[(first_ + count_) % Kept] = report;
    ++count_;
}

bool DevicePointer::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            Pair(*static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
    }
    return false;
}

void DevicePointer::Pair(const QMouseEvent& event) {
    // The window's own event, before Qt rounds it for a widget: the device pixel over the scale.
    const QPoint qtPixel = (event.position() * window_->devicePixelRatio()).toPoint();
    const auto time = uint32_t(event.timestamp());
    paired_.reset();
    pairedTime_ = event.timestamp();
    pairedAt_ = event.position();
    for (size_t i = 0; i < count_; ++i) {
        const Report& r = reports_[(first_ + i) % Kept];
        if (r.time != time || QtPixel(r.x) != qtPixel.x() || QtPixel(r.y) != qtPixel.y()) continue;
        paired_ = Seen{QPoint(Pixel(r.x), Pixel(r.y)), r.motion};
        // A movement gives one event; a press also gives Qt's move before it, and a press and
        // its release may come in one millisecond at one place, so they stay until a later
        // report pairs.
        const size_t done = i + (r.motion ? 1 : 0);
        first_ = (first_ + done) % Kept;
        count_ -= done;
        break;
    }
}

std::optional<DevicePointer::Seen> DevicePointer::Of(const QMouseEvent& event) const {
    // Qt hands a widget the window's event moved by the widget's place and rounded; the
    // window's own widget has its place at the corner.
    const QPointF off = event.position() - pairedAt_;
    if (event.timestamp() != pairedTime_ || std::abs(off.x()) > 0.5 || std::abs(off.y()) > 0.5)
        return std::nullopt;
    return paired_;
}

}  // namespace pivra
