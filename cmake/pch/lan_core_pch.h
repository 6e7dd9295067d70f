#pragma once
// The simulated broker's QtCore: its data, journal and day files are JSON.
#include "lan_std_pch.h"
#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <deque>
