#pragma once

#include <QSqlQuery>
#include <QString>
#include <QtCore/QDate>
#include <vector>
