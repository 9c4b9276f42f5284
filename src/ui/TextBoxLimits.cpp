/*
 * Restricts typing in a line edit with a validator and an optional length limit.
 */
#include "ui/TextBoxLimits.h"

#include "base/Latin1Text.h"

#include <QLineEdit>
#include <QValidator>

namespace crosmel {

namespace {

class Latin1Validator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        // Invalid, not Intermediate, makes the line edit refuse the change at once.
        return firstNonLatin1(input).isEmpty() ? Acceptable : Invalid;
    }
};

} // namespace

void limitTextBox(QLineEdit* box, int maxLength) {
    // The box as parent deletes the validator with itself.
    box->setValidator(new Latin1Validator(box));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
}

} // namespace crosmel
