#pragma once
// QtCore's texts, dates and JSON with the standard library, for the code
// that needs no Qt GUI: the simulated broker, the terminal's start-up and
// the tests that see no widgets.
#include "lan_std_pch.h"
#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <deque>
