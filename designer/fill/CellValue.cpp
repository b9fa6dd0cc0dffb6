#include "designer/fill/CellValue.h"

#include "platform/ui/Text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QVariant>

#include <charconv>
#include <cmath>

namespace fill {

std::string CCellValue::Text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return std::to_string(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return std::to_string(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return {};
        // The shortest text that reads back as the same number. Qt's
        // spelling is kept (no "-0"; digits past the seventeenth of a whole
        // number written as zeros); std::to_chars gives it for the rest, at a
        // fraction of the cost.
        if (number == 0)
            return "0";
        char text[32];
        const auto [end, error] = std::to_chars(text, text + sizeof text, number);
        if (error != std::errc() || std::fabs(number) >= 1e17)
            return QString::number(number, 'g', QLocale::FloatingPointShortest).toStdString();
        return std::string(text, end);
    }
    case QMetaType::Bool:
        return value.toBool() ? "1" : "0";
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss")).toStdString();
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        if (moment.time() == QTime(0, 0))
            return moment.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    }
    default:
        return ui::FromQString(value.toString());
    }
}

} // namespace fill
