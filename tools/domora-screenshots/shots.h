#pragma once
// Screenshots of the program's windows. Each shot is one function in a file of
// its own (shot_*.cpp), registered with DOMORA_SHOT; it builds its widgets in a
// fresh program folder and saves them with save().

#include <QString>

class QWidget;

struct ShotContext {
    QString programFolder;   // an empty program folder with Set/Default, made for this shot
    QString outputFolder;    // where the PNG files go
    // Saves the widget's picture as outputFolder/<fileName>.png.
    bool save(QWidget *widget, const QString &fileName) const;
};

using ShotFunction = void (*)(ShotContext &);

struct ShotRegistrar {
    ShotRegistrar(const char *name, ShotFunction function);
};

#define DOMORA_SHOT(name)                                                   \
    static void shot_##name(ShotContext &);                                 \
    static const ShotRegistrar shotRegistrar_##name(#name, &shot_##name);    \
    static void shot_##name(ShotContext &shot)
