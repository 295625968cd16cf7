#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QMouseEvent;

namespace pivra {

// Where the X server says the pointer is, to the device pixel, for the mouse events Qt makes of
// its reports. Qt hands widgets positions rounded to whole logical pixels, up to half a logical
// pixel from the pointer at a fractional scale, and a move of its own before a press where it
// knows no earlier position. Each of the server's pointer reports for the window is kept until
// Qt's mouse event for it arrives at the window, which pairs them by time and by the position Qt
// took from it.
class DevicePointer : public QObject, public QAbstractNativeEventFilter {
  public:
    // For a window shown on an X server with XInput 2; null on any other window system.
    static std::unique_ptr<DevicePointer> For(QWindow& window);
    // `id` is the X window; `xinput` tells the XInput extension's major opcode on the connection,
    // or -1 where the server has none. It is asked once, when the first extension event comes.
    DevicePointer(QWindow& window, uint32_t id, std::function<int()> xinput);
    ~DevicePointer() override;

    struct Seen {
        QPoint device;  // the device pixel under the pointer, from the window's top-left corner
        bool moved;     // the report was a movement, not a press or release
    };
    // What the server reported for the mouse event a widget of the window is handling now.
    std::optional<Seen> Of(const QMouseEvent& event) const;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Report {
        uint32_t time;  // the server's milliseconds, as Qt's events carry them
        int32_t x, y;   // 16.16 fixed point, device pixels
        bool motion;
    };
    void Keep(const Report& report);
    void Pair(const QMouseEvent& event);

    QPointer<QWindow> window_;
    uint32_t id_;
    std::function<int()> askXInput_;
    std::optional<int> xinput_;
    // Reports not yet paired, oldest first. Qt turns the reports into events in order, so a
    // report older than one that pairs never will.
    static constexpr size_t Kept = 64;
    std::array<Report, Kept> reports_{};
    size_t first_ = 0, count_ = 0;
    // The window's last mouse event, and the report paired with it, if one was.
    uint64_t pairedTime_ = 0;
    QPointF pairedAt_;
    std::optional<Seen> paired_;
};

}  // namespace pivra
