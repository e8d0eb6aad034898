#pragma once
#include <QtCore>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
