#include "ui/SelectOnFocus.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QTimer>

namespace crosmel {

namespace {

class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QLineEdit* box) : QObject(box), box_(box) {}

    bool eventFilter(QObject*, QEvent* event) override {
        // At once, for keys typed right after the focus came (as when the dialog opens), and
        // again after the event: a click places the text cursor once the focus has come.
        if (event->type() == QEvent::FocusIn) {
            box_->selectAll();
            QTimer::singleShot(0, box_, [box = box_] { box->selectAll(); });
        }
        return false;
    }

private:
    QLineEdit* box_;
};

} // namespace

void selectAllOnFocus(QWidget* control, QLineEdit* box) {
    control->installEventFilter(new SelectOnFocus(box));
}

} // namespace crosmel
