// Answers the interface-language window as a user does: picks a language by its shown name and
// presses a command button (1 Cancel, 2 Apply).
#pragma once

#include "ui/base/Form.h"
#include "ui/base/InterfaceLanguageForm.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>

namespace rw::testing {

inline void AnswerLanguageSelector(InterfaceLanguageForm& selector, const QString& shown,
                                   int button)
{
    auto* list = selector.findChild<QComboBox*>(QStringLiteral("cboguilang"));
    const int index = list->findText(shown);
    ASSERT_GE(index, 0) << shown.toStdString();
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
    selector.findChild<QPushButton*>(elementName(QStringLiteral("Opts_Command"), button))->click();
}

} // namespace rw::testing
