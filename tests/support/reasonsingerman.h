#pragma once

#include "reasontext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

// The model player's reasons in German while one lives, as the viewer gives
// them with the German translation installed from folder: its sentences and
// its counts; English before and after. Header only, for the tests that link
// the model library.
class ReasonsInGerman
{
public:
    explicit ReasonsInGerman(const QString& folder)
    {
        loaded = translator.load(QStringLiteral("sarvell_de"), folder) &&
                 QCoreApplication::installTranslator(&translator);
        setReasonTranslator([](const char* context, const char* text) {
            return QCoreApplication::translate(context, text).toStdString();
        });
        setCountWriter([german = QLocale(QLocale::German)](std::uint64_t count) {
            return german.toString(qulonglong(count)).toStdString();
        });
    }
    ~ReasonsInGerman()
    {
        setCountWriter({});
        setReasonTranslator({});
        QCoreApplication::removeTranslator(&translator);
    }
    ReasonsInGerman(const ReasonsInGerman&) = delete;
    ReasonsInGerman& operator=(const ReasonsInGerman&) = delete;

    bool isLoaded() const { return loaded; }

private:
    QTranslator translator;
    bool loaded = false;
};
