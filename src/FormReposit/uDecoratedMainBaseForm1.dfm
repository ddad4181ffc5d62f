inherited DecoratedMainBaseForm_1: TDecoratedMainBaseForm_1
  ClientWidth = 800
  ClientHeight = 560
  inherited Panel1: TPanel
    inherited OkBtn: TBitBtn
      Left = 692
    end
    object RepBtn: TBitBtn
      Left = 584
      Top = 6
      Width = 100
      Height = 30
      Anchors = [akTop, akRight]
      Action = actRunReports
      Default = True
      NumGlyphs = 2
    end
    object pnlEmailOperation: TPanel
      Left = 440
      Top = 6
      Width = 136
      Height = 30
      Anchors = [akTop, akRight]
      BevelOuter = bvNone
      object btnByEmail: TBitBtn
        Left = 0
        Top = 0
        Width = 112
        Height = 30
        Action = actSendReports
        Caption = 'Отправить'
        NumGlyphs = 2
      end
      object btnByEmailOperation: TBitBtn
        Left = 112
        Top = 0
        Width = 24
        Height = 30
        OnClick = btnByEmailOperationClick
      end
    end
  end
  object TopPanel: TPanel
    Align = alTop
    Height = 21
    BevelOuter = bvNone
    Font.Color = clNavy
    Font.Style = [fsBold]
    object Bevel1: TBevel
      Align = alTop
      Height = 2
      Shape = bsTopLine
    end
    object sttxtTopPanelL: TStaticText
      Left = 4
      Top = 3
    end
    object Bevel2: TBevel
      Align = alBottom
      Height = 2
      Shape = bsBottomLine
    end
  end
  object MainPageControl: TPageControl
    Align = alClient
    ActivePage = TabSheet1
    object TabSheet1: TTabSheet
      Caption = 'Клиенты'
      object pnlFilter: TPanel
        Align = alRight
        Width = 145
        BevelOuter = bvNone
        object SelectionBox: TRadioGroup
          Left = 4
          Top = 4
          Width = 137
          Height = 76
          Caption = ' В отчет '
          Items.Strings = (
            'Выделенные'
            'Невыделенные'
            'Все')
          ItemIndex = 2
          OnClick = SelectionBoxClick
        end
        object labRecCount: TLabel
          Left = 4
          Top = 100
        end
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Параметры отчетов'
      object Panel4: TPanel
        Align = alRight
        Width = 450
        BevelOuter = bvNone
        object Panel5: TPanel
          Align = alTop
          Height = 56
          BevelOuter = bvNone
          object GroupBox1: TGroupBox
            Align = alClient
            Caption = ' Период '
            object ScrollDateTime: TScrollDateTime
              Left = 8
              Top = 18
              Width = 430
              Height = 28
            end
          end
        end
        object pnlRepParams: TPanel
          Align = alClient
          BevelOuter = bvNone
          object ParamPageControl: TPageControl
            Align = alClient
            ActivePage = TabSheet3
            object TabSheet3: TTabSheet
              object ReportItemBox: TGroupBox
                Align = alClient
              end
            end
          end
        end
      end
      object pnlLeft: TPanel
        Align = alClient
        BevelOuter = bvNone
        object Panel3: TPanel
          Align = alClient
          BevelOuter = bvNone
          object ST_RepHeader: TStaticText
            Align = alTop
            Caption = 'Отчеты'
          end
          object ToolBar1: TToolBar
            Align = alTop
            Height = 26
            Flat = True
            Images = ImageList1
            object SelBtn: TToolButton
              Hint = 'Выделить все'
              ImageIndex = 9
              OnClick = SelBtnClick
            end
            object DisSelBtn: TToolButton
              Hint = 'Снять выделение'
              ImageIndex = 10
              OnClick = DisSelBtnClick
            end
            object InvertBtn: TToolButton
              Hint = 'Обратить выделение'
              ImageIndex = 11
              OnClick = InvertBtnClick
            end
          end
          object RepItemBox: TCheckListBox
            Align = alClient
            OnDblClick = RepItemBoxDblClick
          end
          object Panel6: TPanel
            Align = alBottom
            Height = 34
            BevelOuter = bvNone
            object stSelectedRep: TStaticText
              Align = alClient
            end
          end
        end
        object ReportSettings1: TReportSettings
          Align = alBottom
          Height = 120
          ModeList = [rmdPreview, rmdSave]
          IsNewFileName = True
          ShortStyle = True
          TopPanelHeight = 20
          HotTrack = True
          EmailIndex = -1
          OnChangeMode = ReportSettings1ChangeMode
          OnCurrentRecChange = ReportSettings1CurrentRecChange
        end
      end
    end
  end
  inherited ActionList1: TActionList
    object actSendReports: TAction
      Caption = 'Отправить'
      Enabled = False
      Visible = False
      OnExecute = actSendReportsExecute
    end
    object actRunReports: TAction
      OnExecute = actRunReportsExecute
    end
  end
  object pmenuByEmailOperation: TPopupMenu
    object pmenuEMailItemViewList: TMenuItem
      Caption = 'Очередь заданий на отправку'
      OnClick = pmenuEMailItemViewListClick
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object pmenuEMailItemDelReports: TMenuItem
      Caption = 'Удалить подготовленные отчеты'
      OnClick = pmenuEMailItemDelReportsClick
    end
    object pmenuEMailItemCancelSend: TMenuItem
      Caption = 'Отменить задания'
      OnClick = pmenuEMailItemCancelSendClick
    end
  end
  object OraPackage1: TOraPackage
    Session = MainSession
    PackageName = 'XXX.TEMP_SELECT_PACK'
  end
  object opMENUPACK: TOraPackage
    Session = MainSession
    PackageName = 'xx.MENUPACK'
  end
  inherited OraQuery1: TOraQuery
    SQL.Strings = (
      'SELECT '#39#39' AS &shema, '#39'+'#39' AS RCHECK FROM DUAL')
  end
end
