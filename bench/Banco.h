#pragma once
// The program as the screen benchmarks run it: headless unless a platform is set, on a scratch
// program folder that its screens are handed, with the seams that keep message boxes, modal
// windows, file choosers and other programs out of the way.
#include "folder/ProgramFolder.h"
#include "ui/MessageBoxes.h"
#include "ui/Modale.h"
#include "ui/OpenURL.h"
#include "ui/FileChooser.h"

#include <QApplication>
#include <QTemporaryDir>

struct Banco
{
    Banco(int &argc, char **argv) : app(argc, argv)
    {
        if (!dir.isValid())
            qFatal("no temporary folder");
        MessageRecorder::start();
        ModalSeam::start();
        OpenSeam::start();
        FileChooserSeam::start();
    }
    ~Banco()
    {
        MessageRecorder::stop();
        ModalSeam::stop();
        OpenSeam::stop();
        FileChooserSeam::stop();
    }

    struct Headless
    {
        Headless()
        {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
        }
    } headless;  // before the application object, which picks the platform
    QApplication app;
    QTemporaryDir dir;
    ProgramFolder folder{dir.path()};
};
