/*
 * Turns the host's list strings into tables in the shared control state and fills the group and
 * category pickers from them. Each setter signals its property name first and parses before it
 * stores, so a string that cannot be parsed leaves the earlier table in place. The category
 * pickers are built from the group table and the chosen group, not from the resource table, so a
 * rebuild needs both of them set beforehand.
 */
#include "resources/ResourceLists.h"

#include <optional>

#include "control/SchedulerContext.h"
#include "control/ctlScheduler.h"
#include "resources/ListFields.h"
#include "resources/ListString.h"
#include "vb/VbError.h"

namespace ebron::resources {

ResourceLists::ResourceLists(control::SchedulerContext& context) : ctx_(context) {}

void ResourceLists::setResourceGroups(const std::string& value) {
    ctx_.signal("ResourceGroups");
    control::ControlWidgets& w = ctx_.widgets();
    if (value.empty()) {
        w.sbSchedule->setVisible(false);
        ctx_.message(
            "You have not been assigned any scheduler groups.  Please contact your System "
            "Administrator.");
        return;
    }
    control::ListTable& groups = ctx_.state().groups;
    groups = ListString::parse(value, groupFields);

    // Runs of one group ID make one entry; only a run's first row can make its group default.
    std::string previousId;
    // With several flagged groups the last one wins, since each later flag overwrites the value.
    std::optional<std::string> defaultGroup;
    for (const auto& row : groups) {
        // Only neighbouring rows are compared: IDs 1, 1, 2, 1 give three entries. Because
        // previousId starts empty, leading rows with a blank ID add none.
        if (row[GroupId] == previousId) continue;
        w.cmbResourceGroup->addItem(row[GroupName]);
        previousId = row[GroupId];
        if (row[DefaultFlag] == "Y") defaultGroup = row[GroupName];
    }
    // Chosen only after the loop, because setText runs the group change at once and a host handler
    // may then replace the table being walked.
    if (defaultGroup) w.cmbResourceGroup->setText(*defaultGroup);
}

void ResourceLists::setResourceGroupDefaults(const std::string& value) {
    ctx_.signal("ResourceGroupDefaults");
    ctx_.state().groupDefaults = ListString::parse(value, otherFields);
}

void ResourceLists::setResourceGroupViews(const std::string& value) {
    ctx_.signal("ResourceGroupViews");
    ctx_.state().groupViews = ListString::parse(value, otherFields);
}

void ResourceLists::setResources(const std::string& value) {
    ctx_.signal("Resources");
    ctx_.state().resources = ListString::parse(value, otherFields);
    categoryRebuild();
}

void ResourceLists::categoryRebuild() {
    control::ControlWidgets& w = ctx_.widgets();
    for (int i = 0; i < control::slotCount; ++i) {
        w.cmbResourceCatType[i]->clear();
        w.cmbResource[i]->clear();
        w.cmbResourceValue[i]->clear();
    }
    const std::string group = w.cmbResourceGroup->text();
    std::string lastCategory;
    std::string lastSubCategory;
    auto appendToAll = [&w](const std::string& entry) {
        for (int i = 0; i < control::slotCount; ++i) w.cmbResourceCatType[i]->addItem(entry);
    };
    for (const auto& row : ctx_.state().groups) {
        if (row[GroupName] != group) continue;
        if (row[Category] != lastCategory) {
            appendToAll(row[Category]);
            lastCategory = row[Category];
            // Forgetting the sub-category lets the next category list one of the same name again:
            // rows A/x, A/x, B/x give A, indented x, B, indented x.
            lastSubCategory.clear();
        }
        if (row[SubCategory] != lastSubCategory) {
            appendToAll(subCategoryIndent + row[SubCategory]);
            lastSubCategory = row[SubCategory];
        }
    }
}

void ResourceLists::declare(vb::DispatchTable<control::ctlScheduler>& t) {
    using vb::ParamType;
    using vb::Variant;
    using Args = std::vector<Variant>;
    const vb::Body<control::ctlScheduler> none;
    // Registers a property with an empty body in place of a reader; the setter is called on the
    // control's own ResourceLists object.
    auto writeOnly = [&](const char* name, void (ResourceLists::*setter)(const std::string&)) {
        t.property(name, ParamType::String, none, [setter](control::ctlScheduler& c, Args& a) {
            (c.lists().*setter)(a[0].string());
            return Variant();
        });
    };
    writeOnly("ResourceGroups", &ResourceLists::setResourceGroups);
    writeOnly("ResourceGroupDefaults", &ResourceLists::setResourceGroupDefaults);
    writeOnly("ResourceGroupViews", &ResourceLists::setResourceGroupViews);
    writeOnly("Resources", &ResourceLists::setResources);
}

}  // namespace ebron::resources
