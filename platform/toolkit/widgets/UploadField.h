#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/toolkit/core/Component.h"
#include "platform/toolkit/core/Events.h"

namespace varnel {

class BodySink;

struct FileUploadData {
    std::uint64_t total = 0;
    std::uint64_t received = 0;
    bool done = false;
    std::string error;  ///< Once done: why the file was not stored, or empty.
};

/// Stores a file that the user chooses in a directory. The start of an upload is an action, also when it is refused.
/// The name must be bare and match the pattern; the file appears only when it is complete, and never replaces another.
///
/// The browser announces the file with an ordinary action. If the field accepts it, it draws a ticket, with which the
/// browser sends the bytes to the upload service.
class UploadField : public Component, public ActionListenerSupport {
public:
    UploadField(std::string directory, std::string namePattern);

    std::string_view getClass() const override { return "UploadField"; }

    /// The latest upload; nothing before the first.
    std::optional<FileUploadData> const& getUploadData() const { return upload_; }

    /// The sink for the file that the ticket was drawn for. Null for a used or unknown ticket, or another session's.
    static std::unique_ptr<BodySink> redeemTicket(std::string_view ticket, Application const* application);

protected:
    void draw(HtmlWriter& html) override;
    /// The event's part is the file's size, and its value the name.
    bool takeAction(UserEvent const& event) override;
    /// Why the session may not upload now; empty when it may. Asked at the announcement, and again for the bytes.
    virtual std::string getDenial() const { return {}; }

private:
    /// Why the announced file cannot be stored; empty when it can.
    std::string getRefusal(std::uint64_t size) const;

    std::string directory_;
    std::string namePattern_;
    std::string fileName_;
    std::string ticket_;
    std::uint32_t uploadNumber_ = 0;
    std::optional<FileUploadData> upload_;
};

}  // namespace varnel
