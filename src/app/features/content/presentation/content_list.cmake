# The content board: its controller, cards, stage filter and blank editor, and their pages.
list(APPEND APP_SOURCES
    features/content/presentation/content_card.h features/content/presentation/content_card.cpp
    features/content/presentation/content_card_row.h features/content/presentation/content_card_row.cpp
    features/content/presentation/content_date_text.h features/content/presentation/content_date_text.cpp
    features/content/presentation/content_editor_draft.h
    features/content/presentation/content_editor_host.h features/content/presentation/content_editor_host.cpp
    features/content/presentation/content_editor_model.h features/content/presentation/content_editor_model.cpp
    features/content/presentation/platform_toggles.h features/content/presentation/platform_toggles.cpp
    features/content/presentation/content_page_controller.h
    features/content/presentation/content_page_controller.cpp
    features/content/presentation/stage_filter_chip.h features/content/presentation/stage_filter_chip.cpp
    features/content/presentation/stage_tone.h features/content/presentation/stage_tone.cpp
)
list(APPEND APP_QML_FILES
    features/content/presentation/ContentCardView.qml
    features/content/presentation/ContentCreateMenu.qml
    features/content/presentation/ContentEditorDialog.qml
    features/content/presentation/ContentPage.qml
    features/content/presentation/StageBadge.qml
    features/content/presentation/StageDot.qml
)
