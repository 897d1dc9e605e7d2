// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtplatform.h"

#include "../app/picturereader.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace variorbe::ui {

std::optional<QString> QtPlatform::askText(const QString& title, const QString& prompt) {
    QInputDialog dialog(window_);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    // The code is not shown while it is typed.
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        label->setWordWrap(true);
    }
    dialog.resize(420, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

void QtPlatform::showError(const QString& message) {
    QMessageBox::critical(window_, QStringLiteral("Variorbe"), message);
}

PictureLoad QtPlatform::loadPicture(const QString& bareName, QSize boxPixels) {
    // The box is given at 100 %: decoded at the size the zoom shows it.
    const qreal ratio = (window_ != nullptr ? window_->devicePixelRatioF() : qApp->devicePixelRatio()) *
                        (scale_ != nullptr ? scale_->factor() : 1.0);
    return readPicture(QDir::current(), bareName, (QSizeF(boxPixels) * ratio).toSize());
}

void QtPlatform::quit() {
    if (window_ != nullptr) {
        window_->hide();
    }
    QCoreApplication::exit(0);
}

} // namespace variorbe::ui
