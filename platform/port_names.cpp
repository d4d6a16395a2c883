/*
 * Matches COM names with a pattern and lets an environment variable take precedence over the
 * computed path.
 */
#include "platform/port_names.h"

#include <QRegularExpression>

QString ResolvePortName(const QString& portName)
{
    static const QRegularExpression comName(QStringLiteral(R"(^(?:\\\\\.\\)?COM([0-9]{1,3})$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = comName.match(portName);
    if (!m.hasMatch())
        return portName;
    const int number = m.captured(1).toInt();
    // COM0 fits the pattern but would yield /dev/ttyS-1, so it goes back unchanged; COM3 yields
    // /dev/ttyS2.
    if (number < 1)
        return portName;
    const QByteArray override = qgetenv(QStringLiteral("ZAZERA_COM%1").arg(number).toLatin1().constData());
    if (!override.isEmpty())
        return QString::fromLocal8Bit(override);
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}
