# Design system: the reference page of the visual language at "/design-preview".
list(APPEND APP_SOURCES
    features/design_system/presentation/design_preview_controller.h
    features/design_system/presentation/design_preview_controller.cpp
)
list(APPEND APP_QML_FILES
    features/design_system/presentation/ColorSwatch.qml
    features/design_system/presentation/DesignPreviewPage.qml
    features/design_system/presentation/ModePanel.qml
    features/design_system/presentation/PreviewHeader.qml
    features/design_system/presentation/PreviewSection.qml
    features/design_system/presentation/PreviewText.qml
    features/design_system/presentation/StatusPill.qml
)
