// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "errortranslation.h"

#include <QApplication>

namespace tessela {

class Interaction;

// The application with its error handler (AppException): every exception that escapes an event
// handler is translated and shown; the action that raised it is abandoned and the program goes on.
class TesselaApplication : public QApplication
{
    Q_OBJECT

public:
    TesselaApplication(int &argc, char **argv);

    void setInteraction(Interaction *interaction) { m_interaction = interaction; }
    AppExceptionRules &rules() { return m_rules; }

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the translated message of an error text (nothing for an empty text).
    void AppException(const QString &errorText);

private:
    // An error of an event handler, shown unless the program is ending.
    void report(const QString &errorText, bool fromDatabase);

    Interaction *m_interaction = nullptr;
    AppExceptionRules m_rules;
};

} // namespace tessela
