# Core: configuration, ids, dates, platform seams, the cloud API client, notices, the router,
# view-model support, widgets and the theme.
include(core/database/database.cmake)
include(core/network/network.cmake)

list(APPEND APP_SOURCES
    core/config/app_endpoints.h core/config/app_endpoints.cpp
    core/feedback/ostrel_notice.h core/feedback/ostrel_notice.cpp
    core/id/uuid_v7.h core/id/uuid_v7.cpp
    core/platform/app_environment.h
    core/platform/app_lifecycle.h core/platform/app_lifecycle.cpp
    core/platform/app_paths.h core/platform/app_paths.cpp
    core/platform/channel_errors.h
    core/platform/channel_messenger.h core/platform/channel_messenger.cpp
    core/platform/clock.h core/platform/clock.cpp
    core/platform/deep_link_receiver.h
    core/platform/engine_bootstrap.h core/platform/engine_bootstrap.cpp
    core/platform/frame_scheduler.h core/platform/frame_scheduler.cpp
    core/platform/frame_ticker.h core/platform/frame_ticker.cpp
    core/platform/http_exchange.h core/platform/http_exchange.cpp
    core/platform/method_channel.h core/platform/method_channel.cpp
    core/platform/plugin_registry.h core/platform/plugin_registry.cpp
    core/platform/process_heap.h core/platform/process_heap.cpp
    core/platform/secret_store_client.h core/platform/secret_store_client.cpp
    core/platform/url_opener.h
    core/router/app_route.h
    core/router/app_router.h core/router/app_router.cpp
    core/router/app_routes.h core/router/app_routes.cpp
    core/router/branch_navigation_observer.h core/router/branch_navigation_observer.cpp
    core/router/page_document_preloader.h core/router/page_document_preloader.cpp
    core/router/route_entry.h core/router/route_entry.cpp
    core/router/route_location.h core/router/route_location.cpp
    core/router/route_page.h
    core/router/route_stack.h core/router/route_stack.cpp
    core/router/route_table.h core/router/route_table.cpp
    core/router/shell_branch.h
    core/router/shell_navigation.h core/router/shell_navigation.cpp
    core/theme/active_theme.h core/theme/active_theme.cpp
    core/theme/app_colors.h core/theme/app_colors.cpp
    core/theme/app_font.h core/theme/app_font.cpp
    core/theme/app_radii.h
    core/theme/app_shadows.h core/theme/app_shadows.cpp
    core/theme/app_spacing.h
    core/theme/app_theme.h core/theme/app_theme.cpp
    core/theme/app_typography.h core/theme/app_typography.cpp
    core/theme/system_appearance.h core/theme/system_appearance.cpp
    core/theme/theme_controller.h core/theme/theme_controller.cpp
    core/theme/theme_mode.h core/theme/theme_mode.cpp
    core/theme/theme_mode_store.h core/theme/theme_mode_store.cpp
    core/theme/theme_mode_store_factory_io.h core/theme/theme_mode_store_factory_io.cpp
    core/theme/theme_preference.h
    core/theme/theme_settings_source.h
    core/utils/coded_error.h
    core/utils/completer.h
    core/utils/detached_task.h core/utils/detached_task.cpp
    core/utils/errors.h
    core/utils/first_failure.h
    core/utils/form_encoding.h core/utils/form_encoding.cpp
    core/utils/instant.h
    core/utils/iso_date_time.h core/utils/iso_date_time.cpp
    core/utils/json.h core/utils/json.cpp
    core/utils/json_fields.h core/utils/json_fields.cpp
    core/utils/json_string_list.h core/utils/json_string_list.cpp
    core/utils/life_guard.h
    core/utils/ostrel_date_formatter.h core/utils/ostrel_date_formatter.cpp
    core/utils/ostrel_local_date.h core/utils/ostrel_local_date.cpp
    core/utils/own_thread.h core/utils/own_thread.cpp
    core/utils/serial_queue.h core/utils/serial_queue.cpp
    core/utils/storage_names.h
    core/utils/strict_variant.h core/utils/strict_variant.cpp
    core/view_model/action_failure.h
    core/view_model/action_outcome.h
    core/view_model/announced_write.h
    core/view_model/change_reloads.h core/view_model/change_reloads.cpp
    core/view_model/choice.h core/view_model/choice.cpp
    core/view_model/confirmation.h
    core/view_model/confirmation_host.h core/view_model/confirmation_host.cpp
    core/view_model/failure_text.h core/view_model/failure_text.cpp
    core/view_model/current_user_source.h
    core/view_model/data_changes.h
    core/view_model/data_kind.h
    core/view_model/dialog_host.h
    core/view_model/gadget_list_model.h core/view_model/gadget_list_model.cpp
    core/view_model/lazy_gadget_list.h
    core/view_model/page_controller.h core/view_model/page_controller.cpp
    core/view_model/page_data_view_model.h core/view_model/page_data_view_model.cpp
    core/view_model/start_action.h core/view_model/start_action.cpp
    core/view_model/sync_then_reload.h core/view_model/sync_then_reload.cpp
    core/view_model/user_data_view_model.h core/view_model/user_data_view_model.cpp
    core/view_model/view_model.h core/view_model/view_model.cpp
    core/widgets/compact_navigation_title_inset.h
    core/widgets/focus_guard.h core/widgets/focus_guard.cpp
    core/widgets/icon_font.h core/widgets/icon_font.cpp
    core/widgets/lazy_span.h core/widgets/lazy_span.cpp
    core/widgets/month_calendar.h core/widgets/month_calendar.cpp
    core/widgets/picker_date.h core/widgets/picker_date.cpp
    core/widgets/popup_focus_return.h core/widgets/popup_focus_return.cpp
    core/widgets/return_key_click.h core/widgets/return_key_click.cpp
    core/widgets/status_tone.h
    core/widgets/typing_limit.h core/widgets/typing_limit.cpp
)
list(APPEND APP_QML_FILES
    core/feedback/NoticeBar.qml
    core/router/NotFoundPage.qml
    core/router/RouteStackView.qml
    core/widgets/AppActionNotices.qml
    core/widgets/AppBar.qml
    core/widgets/AppBusyIndicator.qml
    core/widgets/AppButton.qml
    core/widgets/AppCard.qml
    core/widgets/AppCheckBox.qml
    core/widgets/AppChip.qml
    core/widgets/AppCircularProgress.qml
    core/widgets/AppComboBox.qml
    core/widgets/AppConfirmDialog.qml
    core/widgets/AppDatePicker.qml
    core/widgets/AppDetailPage.qml
    core/widgets/AppDialog.qml
    core/widgets/AppDialogLoader.qml
    core/widgets/AppDrawer.qml
    core/widgets/AppFloatingButton.qml
    core/widgets/AppIcon.qml
    core/widgets/AppIconButton.qml
    core/widgets/AppLazyColumn.qml
    core/widgets/AppLazyGrid.qml
    core/widgets/AppLazyMenu.qml
    core/widgets/AppLazyViewport.qml
    core/widgets/AppMenu.qml
    core/widgets/AppMenuItem.qml
    core/widgets/AppMenuSeparator.qml
    core/widgets/AppPageBody.qml
    core/widgets/AppPageStates.qml
    core/widgets/AppPickerField.qml
    core/widgets/AppPill.qml
    core/widgets/AppProgressBar.qml
    core/widgets/AppPullToRefresh.qml
    core/widgets/AppRootPage.qml
    core/widgets/AppSectionFrame.qml
    core/widgets/AppSegmentedButton.qml
    core/widgets/AppShadow.qml
    core/widgets/AppSlider.qml
    core/widgets/AppStateCard.qml
    core/widgets/AppSwitch.qml
    core/widgets/AppText.qml
    core/widgets/AppTextArea.qml
    core/widgets/AppTextField.qml
    core/widgets/AppTimePicker.qml
    core/widgets/AppToolTip.qml
    core/widgets/CompactNavigationTitleInset.qml
    core/widgets/EditorDateButton.qml
    core/widgets/ProjectTags.qml
    core/widgets/SettingsSectionCard.qml
    core/widgets/SoftLabel.qml
    core/widgets/TaskEditorDialog.qml
)
