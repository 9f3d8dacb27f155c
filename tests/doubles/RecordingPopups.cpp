/*
 * Simulates popup windows through a record shared by the test and the window handle. The test
 * sends pointer events, keys and paints through the record to the client, and the handle writes
 * shape, position and visibility back into it. A modal run plays the next queued script against
 * the record instead of waiting for a user. Records stay in the list after their handle is
 * destroyed, so a test can still read them.
 */
#include "tests/doubles/RecordingPopups.h"

namespace orbo::sim {

void PopupRecord::move(Point point) {
    if (client != nullptr)
        client->onPointerMove(point);
}

void PopupRecord::press(Point point) {
    if (client != nullptr)
        client->onLeftDown(point);
}

void PopupRecord::release(Point point) {
    if (client != nullptr)
        client->onLeftUp(point);
}

void PopupRecord::enter() {
    // The first result stands: escape or endModal after enter leaves it at 1.
    if (!endResult)
        endResult = 1;
}

void PopupRecord::escape() {
    if (!endResult)
        endResult = 2;
}

bool PopupRecord::paintPending(Canvas& canvas) {
    if (!dirty || client == nullptr)
        return false;
    // Cleared before painting, so an invalidate made during onPaint stays pending for the next
    // call.
    dirty = false;
    client->onPaint(canvas);
    return true;
}

class RecordingPopups::Handle : public PopupWindow {
public:
    Handle(std::shared_ptr<PopupRecord> record, RecordingPopups& owner)
        : record_(std::move(record)), owner_(owner) {}
    ~Handle() override {
        record_->destroyed = true;
        record_->shown = false;
        // Events sent to the record after this are dropped, as the client may be gone too.
        record_->client = nullptr;
    }

    void setShape(Size size, const std::vector<Rect>& rects) override {
        record_->size = size;
        record_->shape = rects;
    }
    void moveTo(Point screenPoint) override { record_->position = screenPoint; }
    void show() override {
        record_->shown = true;
        record_->dirty = true;
    }
    void invalidate() override { record_->dirty = true; }
    int runModal() override {
        show();
        if (!owner_.modalScripts_.empty()) {
            auto script = std::move(owner_.modalScripts_.front());
            // Taken off the queue before it runs, so a modal popup opened inside the script gets
            // the next one.
            owner_.modalScripts_.pop_front();
            script(*record_);
        }
        // Gives result 2 if the script set none, or if there was no script, so endResult holds a
        // value when it is read below.
        record_->escape();
        return *record_->endResult;
    }
    void endModal(int result) override {
        if (!record_->endResult)
            record_->endResult = result;
    }

private:
    std::shared_ptr<PopupRecord> record_;
    RecordingPopups& owner_;
};

std::unique_ptr<PopupWindow> RecordingPopups::createPopup(PopupClient& client, PopupKind kind,
                                                          const PopupWindow* owner) {
    auto record = std::make_shared<PopupRecord>();
    record->kind = kind;
    record->client = &client;
    auto handle = std::make_unique<Handle>(record, *this);
    // A destroyed handle's address may come back, so the latest popup made there is the owner.
    for (int i = static_cast<int>(handles_.size()) - 1; owner != nullptr && i >= 0; --i)
        if (handles_[i] == owner) {
            // The owner is stored as an index, which works because popups_ and handles_ grow
            // together.
            record->owner = i;
            break;
        }
    popups_.push_back(std::move(record));
    handles_.push_back(handle.get());
    return handle;
}

void RecordingPopups::queueModal(std::function<void(PopupRecord&)> script) {
    modalScripts_.push_back(std::move(script));
}

std::vector<PopupRecord*> RecordingPopups::openPopups() const {
    std::vector<PopupRecord*> open;
    for (const auto& record : popups_)
        if (record->open())
            open.push_back(record.get());
    return open;
}

} // namespace orbo::sim
