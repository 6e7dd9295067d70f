#include "ProcessCheck.h"

#include <lanos/Process.h>

bool isProcessRunning(const QString &imageName)
{
    return lanos::isProcessRunning(imageName.toStdString());
}
