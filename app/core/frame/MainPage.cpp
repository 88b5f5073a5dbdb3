#include "app/core/frame/MainPage.h"

#include "app/core/access/AccessController.h"
#include "app/core/frame/MainMenu.h"

namespace varnel {
namespace {

constexpr int kContentIndex = 1;

}  // namespace

MainPage* MainPage::getActive() {
    AccessController const* const controller = AccessController::getActive();
    return controller ? controller->getMainPage() : nullptr;
}

MainVcpPage::MainVcpPage() : MainPage(makeRef<SplitPane>()) {
    getRoot()->setStyleName("MainSplit");
    getRoot()->addNew<MainMenu>();
}

void MainVcpPage::setContent(Component* content) {
    Component& split = *getRoot();
    if (!content || split.indexOf(content) == kContentIndex)
        return;
    if (split.getChildren().size() > kContentIndex)
        split.removeAt(kContentIndex);
    content->setStyleName("MainContent");
    split.add(content);
}

}  // namespace varnel
