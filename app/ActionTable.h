/*
 * Everything here is data: one compile-time array that the main window reads to build its actions,
 * with nothing to run. The entries are grouped as File, star map, Windows and Help, and the
 * category strings are the Japanese menu titles the user sees. Each name appears once in the
 * table, and no two entries share a shortcut.
 */
#pragma once

// Every command of the main window as a named action: name, category, caption, hint,
// shortcut and start state. The handlers are connected by the main window.

struct ActionSpec {
    // Identifier of the action, unique across the table; it is used exactly as spelled, so
    // changing one also changes the key the main window looks it up by.
    const char* name;
    // Menu group text. Entries of one category sit together in the array; the group follows this
    // field, not the name's prefix, so HipparcosConsteToolAlwaysTop belongs to the window group.
    const char* category;
    // Menu text, where "&" marks the mnemonic letter as Qt captions do. HipparcosLookAtSun's
    // caption is empty.
    const char* caption;
    // Split at the bar, "開く|設定ファイル…" gives the short form "開く" and the rest as the long form. A
    // hint without a bar, such as FileSaveDisplay's, has only one form, and an empty hint means
    // none.
    const char* hint;     // "short|long" where the status bar has both forms
    // Only File entries have shortcuts: Ctrl+Alt plus a letter, except Ctrl+N for loading star
    // names and Ctrl+Q for exit.
    const char* shortcut; // Qt key sequence text, or empty
    // Choices that exclude each other, such as the three HipparcosMag entries or the two
    // projection modes, appear here only as separate checkable entries; nothing in the table ties
    // them together.
    bool checkable;
    // Start state of a toggle. Every entry with checked set is also checkable: the two tool
    // windows, their two always-on-top entries, the live show panel and the menu.
    bool checked;
    // Only FileNew and HipparcosScaleShow start disabled.
    bool enabled;
};

// An inline constexpr variable, so every file that includes the header sees the same single array.
// Entries are aggregates in field order, and the string literals have static storage, so the
// pointers stay valid for the whole run.
inline constexpr ActionSpec kActions[] = {
    // File
    {"FileNew", "ファイル", "新規作成(&N)", "新規|新規ファイルの作成", "Ctrl+Alt+N", false, false, false},
    {"FileOpen", "ファイル", "設定を読み込み(&O)...", "開く|設定ファイルをファイルを読み込み", "Ctrl+Alt+O", false,
     false, true},
    {"FileSave", "ファイル", "設定を上書き保存(&S)", "保存|現在の設定ファイルを保存", "Ctrl+Alt+S", false, false, true},
    {"FileSaveAs", "ファイル", "設定を名前をつけて保存(&A)...", "別名保存|現在のファイルに別の名前をつけて保存",
     "Ctrl+Alt+W", false, false, true},
    {"FileLoadStarFile", "ファイル", "星名設定ファイルの読み込み", "", "Ctrl+N", false, false, true},
    {"FileSaveDisplay", "ファイル", "画面保存", "画面をbmp形式で保存します", "", false, false, true},
    {"FilePrinterSetup", "ファイル", "印刷の設定", "印刷の設定を行います。|印刷の設定を行います。", "", false, false,
     true},
    {"FilePrint", "ファイル", "画面印刷(&P)", "画面を印刷します|表示されている画面を印刷します。", "", false, false,
     true},
    {"FileExit", "ファイル", "終了(&X)", "終了|アプリケーション終了", "Ctrl+Q", false, false, true},
    // Star map
    {"HipparcosStartMotion", "ヒッパルコス", "星に移動する(&T)", "選択された星へ移動します", "", false, false, true},
    {"HipparcosAddLine", "ヒッパルコス", "星座線に追加する(&A)", "選択された星を星座線に追加します", "", false, false,
     true},
    {"HipparcosLineEnd", "ヒッパルコス", "星座線の区切り", "入力中の星座線を区切ります", "", false, false, true},
    {"HipparcosConsteFinish", "ヒッパルコス", "星座線の入力完了", "現在の星座線から新しい星座に移ります", "", false,
     false, true},
    {"HipparcpsUndoPoint", "ヒッパルコス", "元に戻す（星の消去）", "最後に追加した星座線の星を消去します", "", false,
     false, true},
    {"HipparcosUndoLine", "ヒッパルコス", "元に戻す（線の消去）", "最後に追加した星座線を消去します", "", false, false,
     true},
    {"HipparcosBackToTheSun", "ヒッパルコス", "太陽系に戻る(&S)", "太陽系に戻ります", "", false, false, true},
    {"HipparcosBackToCenter", "ヒッパルコス", "着陸/中心から見る(&C)",
     "マウスが回転する際の中心となる場所から眺めます", "", false, false, true},
    {"HipparcosViewTargetStar", "ヒッパルコス", "星の方向を向きます(&T)",
     "ターゲットに指定している星の方向を向きます", "", false, false, true},
    {"HipparcosLookAtSun", "ヒッパルコス", "", "", "", false, false, true},
    {"HipparcosPerspectiveMode", "ヒッパルコス", "透視投映モード", "投映モードを透視投映モードにする", "", true, false,
     true},
    {"HipparcosMapMode", "ヒッパルコス", "平行投映（地図）モード", "投映モードを平行投映（地図）モードにする", "", true,
     false, true},
    {"HipparcosMagVisual", "ヒッパルコス", "見かけの等級", "回転の中心から見たときの等級で表示します", "", true, false,
     true},
    {"HipparcosMagAbsolute", "ヒッパルコス", "絶対等級", "絶対等級で表示します", "", true, false, true},
    {"HipparcosMagHipp", "ヒッパルコス", "ヒッパルコス",
     "ヒッパルコスカタログの等級(H5,Johonson V Magnitude)で表示します", "", true, false, true},
    {"HipparcosPointingMode", "ヒッパルコス", "単純選択モード", "ダブルクリック時に単純選択モードにします", "", true,
     false, true},
    {"HipparcosTravelingMode", "ヒッパルコス", "星間飛行モード", "ダブルクリック時に星間飛行モードにします", "", true,
     false, true},
    {"HipparcosLineMode", "ヒッパルコス", "星座線引きモード", "ダブルクリック時に星座線引きモードにします", "", true,
     false, true},
    {"HipparcosScaleShow", "ヒッパルコス", "スケールの表示", "地図モードでスケールを表示・非表示にします", "", true,
     false, false},
    {"HipparcosShowAnyRadialVelocity", "ヒッパルコス", "視線速度が分からない星も表示",
     "視線速度データがある星だけを表示します", "", true, false, true},
    {"HipparcosShowAnyParallaxError", "ヒッパルコス", "誤差が年周視差より大きくても表示", "", "", true, false, true},
    {"HipparcosShowZeroParallax", "ヒッパルコス", "年周視差ゼロ＝無限遠の星も表示", "", "", true, false, true},
    {"HipparcosStarNameVisible", "ヒッパルコス", "星の名称の表示・非表示", "", "", true, false, true},
    {"HipparcosConsteVisible", "ヒッパルコス", "星座線表示機能を使用", "画面から星座線を消去・表示します", "", true,
     false, true},
    {"HipparcosConsteNameVisible", "ヒッパルコス", "星座名表示機能を使用", "", "", true, false, true},
    {"HipparcosSyncEpochConste", "ヒッパルコス", "Epoch変化と星座線位置を同期",
     "Epochに応じた星の位置で星座線を描画します", "", true, false, true},
    {"HipparcosLineDistanceNone", "ヒッパルコス", "距離を表示しない", "", "", true, false, true},
    {"HipparcosLineDistancePersec", "ヒッパルコス", "距離をパーセクで表示", "", "", true, false, true},
    {"HipparcosLineDistanceLightYear", "ヒッパルコス", "距離を光年で表示", "", "", true, false, true},
    // Windows
    {"WindowConsteTool", "ウィンドウ", "星座線ウィンドウ(&C)", "星座線ウィンドウを表示・非表示にします", "", true, true,
     true},
    {"WindowHippTool", "ウィンドウ", "星情報ウィンドウ", "星情報を表示・隠すにします", "", true, true, true},
    {"HipparcosConsteToolAlwaysTop", "ウィンドウ", "星座線ウィンドウは常に上", "", "", true, true, true},
    {"HipparcosHippToolAlwaysTop", "ウィンドウ", "星情報ウィンドウは常に上", "", "", true, true, true},
    {"WindowStatusBar", "ウィンドウ", "ステータスバーを表示・非表示", "ステータスバーを表示・非表示にします", "", true,
     false, true},
    {"WindowLiveShow", "ウィンドウ", "ライブショーパネルの表示・非表示", "ライブショーパネルを表示・非表示にします", "",
     true, true, true},
    {"WindowShowMenu", "ウィンドウ", "メニューの表示・非表示", "", "", true, true, true},
    {"WindowMaximum", "ウィンドウ", "画面の最大化", "", "", true, false, true},
    // Help
    {"HelpTopics", "ヘルプ", "ヘルプを見る (&H)", "", "", false, false, true},
    {"HelpAbout", "ヘルプ", "バージョン情報・参照文献(&A)...", "バージョン情報・参照文献|バージョン・参照文献を表示", "",
     false, false, true},
};
