#pragma once

#include "app/texts/Dictionary.h"
#include "platform/toolkit/layout/Containers.h"

namespace varnel {

class Label;

/// The database's size and history, and the free disk space.
class DatabaseInfo : public Grid {
public:
    DatabaseInfo();

    std::string_view getClass() const override { return "DatabaseInfo"; }

    /// While the service is busy, what only it can tell stays as it was.
    void refreshInfo();

private:
    /// Adds a caption and a value, and returns the value.
    Label* createInfoLabel(Text caption);

    Label* size_;
    Label* inUse_;
    Label* lastRebuild_;
    Label* lastBackup_;
    Label* lastRestore_;
    Label* freeSpace_;
};

}  // namespace varnel
