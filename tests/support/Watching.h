#pragma once

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

// What a test or a benchmark watches a window's events with.
namespace pivra::testing {

// Closes any modal box that opens while it watches and keeps its text: a run-time error box
// (or the credit box) would otherwise wait for a user forever.
class ModalWatch {
  public:
    ModalWatch() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            auto* box = qobject_cast<QMessageBox*>(modal);
            seen.push_back(box ? box->text().toStdString() : modal->windowTitle().toStdString());
            modal->close();
        });
        timer_.start();
    }
    std::vector<std::string> seen;

  private:
    QTimer timer_;
};

// Counts the events of one type that the objects it watches receive, while it lives.
class EventCounter : public QObject {
  public:
    explicit EventCounter(QEvent::Type type) : type_(type) {}
    void Watch(QObject& watched) { watched.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) ++count;
        return false;
    }
    int count = 0;

  private:
    QEvent::Type type_;
};

}  // namespace pivra::testing
